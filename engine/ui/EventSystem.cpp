/*
 * Turns one pointer event at a time into handler calls on game objects. Process records the
 * position, lets Move update the hover and any drag, and only then handles a press or release.
 * Press picks the objects the gesture belongs to; Release finishes with them and clears them. Fill
 * copies the current state into the event data that handlers receive, so it has to run again after
 * that state changes. Objects are held as Refs and checked before use, because a handler may
 * destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
namespace {

// Disabled components do not count, so a search with FindHandler carries on past them to the
// parent.
template <class H>
bool HasHandler(const GameObject& o) {
    for (const auto& c : o.Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}

// The first object from `start` up to the root with an enabled handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent()) {
        if (HasHandler<H>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; });
}

}  // namespace

template <class H, class Fn>
void EventSystem::Execute(GameObject* target, Fn&& fn) {
    if (!target || target->IsDestroyPending()) return;
    // A handler may add components to its object; walk a copy.
    std::vector<Ref<Component>> mine;
    for (const auto& c : target->Components()) {
        if (dynamic_cast<H*>(c.get())) mine.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : mine) {
        Component* c = ref.Get();
        // Checked just before each call, as an earlier handler in this loop may have destroyed or
        // disabled the component.
        if (!c || !c->IsActiveAndEnabled()) continue;
        ++dispatches_;
        fn(*dynamic_cast<H*>(c));
    }
}

void EventSystem::Fill(GameObject* hit) {
    data_.pointerCurrentRaycast = hit;
    data_.pointerPress = press_.Get();
    data_.pointerDrag = drag_.Get();
    data_.pointerEnter = hovered_.empty() ? nullptr : hovered_.front().Get();
    data_.dragging = dragging_;
    data_.eligibleForClick = eligibleForClick_;
}

void EventSystem::Process(const PointerEvent& event, const Raycaster& raycast) {
    data_.delta = event.position - last_;
    data_.position = event.position;
    last_ = event.position;
    GameObject* hit = raycast(event.position);
    Move(event.position, hit);
    if (event.kind == PointerEventKind::Down) {
        // A press while already held (a lost release) ends the old press first.
        if (held_) Release(raycast(event.position));
        // Casts again instead of reusing the first hit: the hover, drag and release handlers that
        // have just run may have moved or hidden what was under the pointer.
        Press(raycast(event.position));
    } else if (event.kind == PointerEventKind::Up && held_) {
        Release(raycast(event.position));
    }
}

void EventSystem::Move(glm::vec2 position, GameObject* hit) {
    UpdateHover(hit);
    // Without movement there is no drag step, so a press or release at an unchanged position sends
    // no OnDrag.
    if (!held_ || !drag_ || data_.delta == glm::vec2(0.0f)) return;
    // Measured in a straight line from the press, not along the path: pressed at (100, 100), the
    // pointer starts a drag at (106, 108), exactly 10 pixels away.
    if (!dragging_ && glm::distance(position, data_.pressPosition) >= dragThresholdPixels) {
        GameObject* pressed = press_.Get();
        if (pressed && pressed != drag_.Get()) {
            Fill(hit);
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            eligibleForClick_ = false;
            // With press_ empty, the later Release sends neither a second up nor a click.
            press_ = nullptr;
        }
        dragging_ = true;
        Fill(hit);
        Execute<IBeginDragHandler>(drag_.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    if (dragging_) {
        Fill(hit);
        Execute<IDragHandler>(drag_.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });
    }
}

void EventSystem::UpdateHover(GameObject* hit) {
    thread_local std::vector<Ref<GameObject>> chain;
    chain.clear();
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent()) chain.emplace_back(&t->gameObject());
    const std::vector<Ref<GameObject>> old = hovered_;
    hovered_ = chain;
    Fill(hit);
    // Exits go out before enters, and objects in both chains get neither. Moving from one button
    // to its neighbour on the same panel exits the first and enters the second, while the panel
    // hears nothing.
    for (const Ref<GameObject>& o : old) {
        if (o && !Contains(chain, o.Get())) {
            Execute<IPointerExitHandler>(o.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
        }
    }
    for (const Ref<GameObject>& o : chain) {
        if (o && !Contains(old, o.Get())) {
            Execute<IPointerEnterHandler>(o.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
        }
    }
}

void EventSystem::Press(GameObject* hit) {
    held_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    data_.pressPosition = data_.position;
    // Runs before the handlers are looked up, so the search below sees any change it makes to the
    // widgets.
    if (onPress) onPress(hit);
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    // An object with only a click handler is remembered too, although it gets no down event;
    // Release needs it to decide on the click.
    press_ = pressed ? pressed : FindHandler<IPointerClickHandler>(hit);
    drag_ = FindHandler<IDragHandler>(hit);
    Fill(hit);
    if (pressed) Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Release(GameObject* hit) {
    GameObject* pressed = press_.Get();
    Fill(hit);
    if (pressed) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        // Searching up from the release point lets a press on a button's label and a release on
        // its background count as one click.
        if (eligibleForClick_ && FindHandler<IPointerClickHandler>(hit) == pressed) {
            Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
        }
    }
    if (dragging_) Execute<IEndDragHandler>(drag_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Cleared only after the handlers have run, so that Pressed and Dragging still describe the
    // gesture during them.
    held_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    press_ = nullptr;
    drag_ = nullptr;
    // Refreshes the data once more, so that Data() no longer reports the finished press or drag.
    Fill(hit);
}

// Calls no exit, up or end-drag handlers. The last position is kept, so the next delta is still
// measured from it.
void EventSystem::Reset() {
    hovered_.clear();
    press_ = nullptr;
    drag_ = nullptr;
    held_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    data_ = PointerEventData{};
}

}  // namespace engine
