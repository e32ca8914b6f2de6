#pragma once

#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Subsystem.h"

namespace engine {

// Keys the game may bind to; windowed input maps SDL keys onto these, headless runs
// press them from a script.
enum class Key { Up, Down, Left, Right, W, S, A, D, P, Space, Return, Escape, F1, Count };

enum class PointerEventKind { Move, Down, Up };

struct PointerEvent {
    PointerEventKind kind;
    glm::vec2 position;  // window pixels, origin bottom left, y up
    // Which pointer: the mouse is 0, each finger on the screen its own number while it touches.
    int pointer = 0;
};

// The pointer and keyboard input of the current frame. Every pointer event names its pointer
// (the mouse or one finger); the single-pointer queries below follow the events of all of them,
// which is what the mouse-only users (the debug overlay, the raw axes) need. The platform (SDL) or a headless script queues events at any time; they
// take effect, in order, at the start of the next frame, so a tap that presses and releases
// between two frames is still seen as a press followed by a release.
class Input : public Subsystem {
public:
    void PointerMove(glm::vec2 position, int pointer = 0) {
        queue_.push_back({PointerEventKind::Move, position, pointer});
    }
    void PointerDown(glm::vec2 position, int pointer = 0) {
        queue_.push_back({PointerEventKind::Down, position, pointer});
    }
    void PointerUp(glm::vec2 position, int pointer = 0) { queue_.push_back({PointerEventKind::Up, position, pointer}); }
    void KeyDown(Key key) { keyQueue_.push_back({key, true}); }
    void KeyUp(Key key) { keyQueue_.push_back({key, false}); }
    void SetScreenSize(int width, int height);

    void FrameBegin() override;

    struct KeyEvent {
        Key key;
        bool down;
    };
    // This frame's pointer events, in the order they happened.
    [[nodiscard]] const std::vector<PointerEvent>& Events() const { return events_; }
    // This frame's key presses and releases, in the order they happened.
    [[nodiscard]] const std::vector<KeyEvent>& KeyEvents() const { return keyEvents_; }
    [[nodiscard]] glm::vec2 PointerPosition() const { return position_; }
    [[nodiscard]] bool PointerHeld() const { return held_; }
    [[nodiscard]] bool PointerPressedThisFrame() const { return pressed_; }
    [[nodiscard]] bool PointerReleasedThisFrame() const { return released_; }
    // Pointer movement of this frame in pixels (the raw pointer-movement axes).
    [[nodiscard]] glm::vec2 PointerDelta() const { return position_ - previous_; }

    [[nodiscard]] bool GetKey(Key key) const { return down_.count(static_cast<int>(key)) != 0; }
    [[nodiscard]] bool GetKeyDown(Key key) const { return pressedKeys_.count(static_cast<int>(key)) != 0; }

    [[nodiscard]] int ScreenWidth() const { return screenWidth_; }
    [[nodiscard]] int ScreenHeight() const { return screenHeight_; }

private:
    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> events_;
    std::vector<KeyEvent> keyQueue_;
    std::vector<KeyEvent> keyEvents_;
    glm::vec2 position_{0.0f};
    glm::vec2 previous_{0.0f};
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    std::unordered_set<int> down_;
    std::unordered_set<int> pressedKeys_;
    int screenWidth_ = 540;
    int screenHeight_ = 1170;
};

}  // namespace engine
