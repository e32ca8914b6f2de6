#include "engine/platform/Input.h"

namespace engine {

void Input::BeginFrame() {
    previous_ = position_;
    pressed_ = false;
    released_ = false;
    pressedKeys_.clear();
}

void Input::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void Input::PointerMove(glm::vec2 position) { position_ = position; }

void Input::PointerDown(glm::vec2 position) {
    position_ = position;
    if (!held_) pressed_ = true;
    held_ = true;
}

void Input::PointerUp(glm::vec2 position) {
    position_ = position;
    if (held_) released_ = true;
    held_ = false;
}

void Input::KeyDown(Key key) {
    if (down_.insert(static_cast<int>(key)).second) pressedKeys_.insert(static_cast<int>(key));
}

void Input::KeyUp(Key key) { down_.erase(static_cast<int>(key)); }

}  // namespace engine
