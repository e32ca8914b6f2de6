#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Letterbox.h"
#include "engine/platform/WindowEvents.h"

namespace engine {

class Input;

// Drains SDL's event queue into Input. The mouse is pointer 0 and every finger down its own
// pointer, in window pixels with the origin at the bottom left and y up; the mouse is ignored
// while a finger touches, and the mouse events SDL synthesises from touches are dropped so a
// tap is not seen twice. The pointer is measured from the bottom left of the
// letterboxed view, and Input's screen is the view's size: the bars are outside the game.
class EventPump {
public:
    explicit EventPump(glm::ivec2 windowSize, AspectRange aspect = {}) : windowSize_(windowSize), aspect_(aspect) {}

    WindowEvents Poll(Input& input);

    [[nodiscard]] glm::ivec2 WindowSize() const { return windowSize_; }
    void SetWindowSize(glm::ivec2 size) { windowSize_ = size; }
    // The part of the window the game uses, in window pixels.
    [[nodiscard]] ViewRect View() const { return Letterbox::Fit(windowSize_, aspect_); }

    // SDL's top-left, y-down window coordinates to the pointer's bottom-left, y-up ones.
    [[nodiscard]] static glm::vec2 MouseToPointer(glm::vec2 windowPoint, glm::ivec2 windowSize);
    // SDL's finger coordinates (0..1 across the window, y down) to pointer coordinates.
    [[nodiscard]] static glm::vec2 FingerToPointer(glm::vec2 normalised, glm::ivec2 windowSize);

private:
    [[nodiscard]] glm::vec2 InView(glm::vec2 windowPoint) const { return windowPoint - glm::vec2(View().offset); }

    glm::ivec2 windowSize_;
    AspectRange aspect_;
    static constexpr int64_t kNoFinger = -1;
    // The fingers on the screen by pointer number less one (the mouse is pointer 0); a lifted
    // finger frees its slot, so numbers stay small and are reused.
    std::vector<int64_t> fingers_;
    [[nodiscard]] int FingerPointer(int64_t finger) const;
    [[nodiscard]] bool AnyFingerDown() const;
};

}  // namespace engine
