#pragma once

#include <functional>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

// Turns pointer moves, presses and releases into widget events. Each pointer (the mouse, each
// finger) keeps its own press, drag and hover, so one finger can hold the knob while another
// taps elsewhere; for each pointer:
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

    // The state of the pointer of the latest event.
    [[nodiscard]] const PointerEventData& Data() const { return current_->data; }
    [[nodiscard]] GameObject* Pressed() const { return current_->press.Get(); }
    [[nodiscard]] bool Dragging() const { return current_->dragging; }
    // Grows with every handler call; handlers may move or hide widgets, so a cached hit
    // picture is stale once it changes.
    [[nodiscard]] unsigned long long DispatchCount() const { return dispatches_; }

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // deepest first
        Ref<GameObject> press;
        Ref<GameObject> drag;
        glm::vec2 last{0.0f};
        bool held = false;
        bool dragging = false;
        bool eligibleForClick = false;
    };

    template <class H, class Fn>
    void Execute(GameObject* target, Fn&& fn);
    void Move(PointerState& p, glm::vec2 position, GameObject* hit);
    void UpdateHover(PointerState& p, GameObject* hit);
    void Press(PointerState& p, GameObject* hit);
    void Release(PointerState& p, GameObject* hit);
    static void Fill(PointerState& p, GameObject* hit);

    std::map<int, PointerState> pointers_;
    PointerState idle_;  // what the queries show before any event
    const PointerState* current_ = &idle_;
    unsigned long long dispatches_ = 0;
};

}  // namespace engine
