#pragma once

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

// What a pointer handler learns about the event. Positions are window pixels, origin bottom
// left, y up (as Input reports them). The object pointers are valid during the call only.
struct PointerEventData {
    glm::vec2 position{0.0f};
    // Movement since the previous pointer event, in pixels.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    // The topmost raycast target under the pointer (nullptr over empty screen).
    GameObject* pointerCurrentRaycast = nullptr;
    // The object that took the press (the first down handler up from the hit object).
    GameObject* pointerPress = nullptr;
    // The object that receives the drag events of this press.
    GameObject* pointerDrag = nullptr;
    // The deepest object the pointer is over.
    GameObject* pointerEnter = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace engine
