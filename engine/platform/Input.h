#pragma once

#include <string>
#include <unordered_set>

#include <glm/vec2.hpp>

namespace engine {

// Keys the game may bind to; windowed input maps SDL keys onto these, headless runs
// press them from a script.
enum class Key { Up, Down, Left, Right, W, S, A, D, Space, Return, Escape, F1, Count };

// The pointer and keyboard state of the current frame. Mouse and touch arrive as the same
// single pointer. Positions are in window pixels with the origin at the bottom left (y up),
// as the user interface measures them.
class Input {
public:
    // Called by the platform (or a headless script) before the frame's pointer phase.
    void BeginFrame();
    void SetScreenSize(int width, int height);
    void PointerMove(glm::vec2 position);
    void PointerDown(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);

    [[nodiscard]] glm::vec2 PointerPosition() const { return position_; }
    [[nodiscard]] bool PointerHeld() const { return held_; }
    [[nodiscard]] bool PointerPressedThisFrame() const { return pressed_; }
    [[nodiscard]] bool PointerReleasedThisFrame() const { return released_; }
    // Pointer movement of this frame in pixels (the raw "Mouse X"/"Mouse Y" axes).
    [[nodiscard]] glm::vec2 PointerDelta() const { return position_ - previous_; }

    [[nodiscard]] bool GetKey(Key key) const { return down_.count(static_cast<int>(key)) != 0; }
    [[nodiscard]] bool GetKeyDown(Key key) const { return pressedKeys_.count(static_cast<int>(key)) != 0; }

    [[nodiscard]] int ScreenWidth() const { return screenWidth_; }
    [[nodiscard]] int ScreenHeight() const { return screenHeight_; }

private:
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
