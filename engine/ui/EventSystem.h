#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

// Turns the single pointer's moves, presses and releases into widget events:
//   - the object hit is the topmost raycast target under the pointer (the raycaster decides);
//   - enter/exit follow the chain from the hit object up to its root as the pointer moves,
//     whether or not it is held, so dragging onto a widget enters it;
//   - a press goes to the first down handler up from the hit object (else the first click
//     handler), the release to that same object, and a click follows when the release is over
//     an object whose click handler is the pressed one;
//   - drags go to the first drag handler up from the pressed object once the pointer has
//     moved dragThresholdPixels from where it was pressed. If that is not the pressed object,
//     the press is released there and then and no click follows.
class EventSystem {
public:
    using Raycaster = std::function<GameObject*(glm::vec2 screen)>;

    float dragThresholdPixels = 10.0f;
    // Called with the hit object before a press is handed out (the UI system ends text edits).
    std::function<void(GameObject* hit)> onPress;

    void Process(const PointerEvent& event, const Raycaster& raycast);
    // Forgets presses and hovers, as a scene load does.
    void Reset();

    [[nodiscard]] const PointerEventData& Data() const { return data_; }
    [[nodiscard]] GameObject* Pressed() const { return press_.Get(); }
    [[nodiscard]] bool Dragging() const { return dragging_; }
    // Grows with every handler call; handlers may move or hide widgets, so a cached hit
    // picture is stale once it changes.
    [[nodiscard]] unsigned long long DispatchCount() const { return dispatches_; }

private:
    template <class H, class Fn>
    void Execute(GameObject* target, Fn&& fn);
    void Move(glm::vec2 position, GameObject* hit);
    void UpdateHover(GameObject* hit);
    void Press(GameObject* hit);
    void Release(GameObject* hit);
    void Fill(GameObject* hit);

    PointerEventData data_;
    std::vector<Ref<GameObject>> hovered_;  // deepest first
    Ref<GameObject> press_;
    Ref<GameObject> drag_;
    glm::vec2 last_{0.0f};
    bool held_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    unsigned long long dispatches_ = 0;
};

}  // namespace engine
