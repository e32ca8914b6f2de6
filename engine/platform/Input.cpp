/*
 * Turns the events queued since the last frame into this frame's event lists and pointer and key
 * state.
 */
#include "engine/platform/Input.h"

namespace engine {

void Input::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void Input::FrameBegin() {
    previous_ = position_;
    pressed_ = false;
    released_ = false;
    pressedKeys_.clear();
    // The swap leaves last frame's events in queue_, so it is cleared afterwards; both buffers
    // keep their storage.
    events_.swap(queue_);
    queue_.clear();
    for (const PointerEvent& e : events_) {
        position_ = e.position;
        if (e.kind == PointerEventKind::Down) {
            pressed_ = true;
            held_ = true;
        } else if (e.kind == PointerEventKind::Up) {
            // An Up counts as a release only if the pointer was held; a release already seen this
            // frame stays set.
            released_ = held_ || released_;
            held_ = false;
        }
    }
    keyEvents_.swap(keyQueue_);
    keyQueue_.clear();
    for (const KeyEvent& k : keyEvents_) {
        const int id = static_cast<int>(k.key);
        if (k.down) {
            // Only a key that was not already down counts as pressed, and it stays in pressedKeys_
            // even if released in the same frame.
            if (down_.insert(id).second) pressedKeys_.insert(id);
        } else {
            down_.erase(id);
        }
    }
}

}  // namespace engine
