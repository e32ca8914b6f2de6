/*
 * Feeds each pointer event through a state kept per pointer and turns it into enter, exit, down,
 * up, click and drag calls on components. Process updates the position, lets Move settle hover and
 * dragging, then runs Press or Release against a newly looked-up hit. FindHandler picks targets by
 * climbing the parents, and Execute makes the calls. Fill copies the private state into the event
 * data that handlers receive, so it has to run after a state change and before the dispatch that
 * reports it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
namespace {

// Disabled components do not count, so FindHandler climbs past an object whose only handler of
// this kind is switched off.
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
    // The enabled check comes just before each call, not while collecting: a handler that disables
    // a sibling component stops that sibling's call, and one that enables it lets the call
    // through.
    for (const Ref<Component>& ref : mine) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        ++dispatches_;
        fn(*dynamic_cast<H*>(c));
    }
}

void EventSystem::Fill(PointerState& p, GameObject* hit) {
    p.data.pointerCurrentRaycast = hit;
    p.data.pointerPress = p.press.Get();
    p.data.pointerDrag = p.drag.Get();
    p.data.pointerEnter = p.hovered.empty() ? nullptr : p.hovered.front().Get();
    p.data.dragging = p.dragging;
    p.data.eligibleForClick = p.eligibleForClick;
}

void EventSystem::Process(const PointerEvent& event, const Raycaster& raycast) {
    // std::map keeps element addresses stable, so `p` survives handlers that press other pointers.
    PointerState& p = pointers_[event.pointer];
    current_ = &p;
    p.data.delta = event.position - p.last;
    p.data.position = event.position;
    p.last = event.position;
    GameObject* hit = raycast(event.position);
    Move(p, event.position, hit);
    // Handlers run by Move or Release may have moved or hidden widgets, so each step below casts
    // again instead of reusing `hit`.
    if (event.kind == PointerEventKind::Down) {
        // A press while already held (a lost release) ends the old press first.
        if (p.held) Release(p, raycast(event.position));
        Press(p, raycast(event.position));
    } else if (event.kind == PointerEventKind::Up && p.held) {
        Release(p, raycast(event.position));
    }
}

void EventSystem::Move(PointerState& p, glm::vec2 position, GameObject* hit) {
    UpdateHover(p, hit);
    if (!p.held || !p.drag || p.data.delta == glm::vec2(0.0f)) return;
    // The distance is taken from the press position, not summed along the path: pressed at (100,
    // 100) with a threshold of 10, a move to (106, 108) is exactly 10 away and starts the drag.
    if (!p.dragging && glm::distance(position, p.data.pressPosition) >= dragThresholdPixels) {
        GameObject* pressed = p.press.Get();
        // The pressed object gets its up call while `press` is still set; clearing it afterwards
        // keeps Release from sending a second one. When the pressed object is also the drag
        // target, the press stays and a click can still follow.
        if (pressed && pressed != p.drag.Get()) {
            Fill(p, hit);
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            p.eligibleForClick = false;
            p.press = nullptr;
        }
        p.dragging = true;
        Fill(p, hit);
        Execute<IBeginDragHandler>(p.drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    }
    // Not an else: the event that begins a drag also delivers its first OnDrag.
    if (p.dragging) {
        Fill(p, hit);
        Execute<IDragHandler>(p.drag.Get(), [&](IDragHandler& h) { h.OnDrag(p.data); });
    }
}

void EventSystem::UpdateHover(PointerState& p, GameObject* hit) {
    thread_local std::vector<Ref<GameObject>> chain;
    chain.clear();
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent()) chain.emplace_back(&t->gameObject());
    // The new chain is stored before any call, so exit handlers already see the new deepest object
    // as pointerEnter. Moving from a button to the panel around it exits only the button, as the
    // panel is in both chains.
    const std::vector<Ref<GameObject>> old = p.hovered;
    p.hovered = chain;
    Fill(p, hit);
    for (const Ref<GameObject>& o : old) {
        if (o && !Contains(chain, o.Get())) {
            Execute<IPointerExitHandler>(o.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
        }
    }
    for (const Ref<GameObject>& o : chain) {
        if (o && !Contains(old, o.Get())) {
            Execute<IPointerEnterHandler>(o.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
        }
    }
}

void EventSystem::Press(PointerState& p, GameObject* hit) {
    p.held = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.data.pressPosition = p.data.position;
    if (onPress) onPress(hit);
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    // A click handler found this way is remembered for Release but gets no down call.
    p.press = pressed ? pressed : FindHandler<IPointerClickHandler>(hit);
    p.drag = FindHandler<IDragHandler>(hit);
    Fill(p, hit);
    if (pressed) Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::Release(PointerState& p, GameObject* hit) {
    GameObject* pressed = p.press.Get();
    Fill(p, hit);
    if (pressed) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
        // Looked up after the up call, so a handler disabled there no longer earns the click.
        if (p.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == pressed) {
            Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
        }
    }
    if (p.dragging) Execute<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
    p.held = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.press = nullptr;
    p.drag = nullptr;
    // Refreshes the data once more so that queries between events show no press or drag.
    Fill(p, hit);
}

void EventSystem::Reset() {
    // In place, not cleared: a scene load may come from inside a handler, while Process still
    // holds the state of the pointer it is dispatching.
    for (auto& [id, state] : pointers_) state = PointerState{};
}

}  // namespace engine
