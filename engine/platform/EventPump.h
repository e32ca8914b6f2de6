#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/platform/WindowEvents.h"

namespace engine {

class Input;

// Drains SDL's event queue into Input. Mouse and touch become the one pointer, in window
// pixels with the origin at the bottom left and y up; only the first finger down drives
// the pointer until it lifts, and the mouse events SDL synthesises from touches are
// dropped so a tap is not seen twice.
class EventPump {
public:
    explicit EventPump(glm::ivec2 windowSize) : windowSize_(windowSize) {}

    WindowEvents Poll(Input& input);

    [[nodiscard]] glm::ivec2 WindowSize() const { return windowSize_; }
    void SetWindowSize(glm::ivec2 size) { windowSize_ = size; }

    // SDL's top-left, y-down window coordinates to the pointer's bottom-left, y-up ones.
    [[nodiscard]] static glm::vec2 MouseToPointer(glm::vec2 windowPoint, glm::ivec2 windowSize);
    // SDL's finger coordinates (0..1 across the window, y down) to pointer coordinates.
    [[nodiscard]] static glm::vec2 FingerToPointer(glm::vec2 normalised, glm::ivec2 windowSize);

private:
    glm::ivec2 windowSize_;
    static constexpr int64_t kNoFinger = -1;
    int64_t activeFinger_ = kNoFinger;
};

}  // namespace engine
