/*
 * Keeps the cached active flag of a scene node in step with its ancestors and passes changes down
 * to the components. SetActive and ParentChanged share one order: remember the old flag, refresh
 * the whole subtree, then notify only if this node's flag changed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), transform_(*this) { name_ = std::move(name); }

GameObject::~GameObject() {
    // Components go before the transform so that their destructors can still read it.
    while (!components_.empty()) {
        world_.Unregister(*components_.back());
        components_.pop_back();
    }
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.Parent();
    // Reads the parent's cached flag, so the walk must go top-down: a node with activeSelf_ true
    // under an inactive parent gets false.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    for (Transform* child : transform_.Children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::ParentChanged() {
    const bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy();
    if (wasActive != activeInHierarchy_) PropagateActivation(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before Register and Awaken, because the component's transform() and world() dereference
    // it.
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_.Register(c);
    if (ActiveInHierarchy()) world_.Awaken(c);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (wasActive != activeInHierarchy_) PropagateActivation(activeInHierarchy_);
}

void GameObject::PropagateActivation(bool becameActive) {
    // Children that are inactive themselves do not change.
    for (auto& c : components_) {
        if (c->IsDestroyPending()) continue;
        if (becameActive) {
            world_.Awaken(*c);
        } else {
            // A component disabled earlier through SetEnabled has already had its OnDisable and
            // must not get a second one.
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                c->OnDisable();
            }
            // Deactivating an object ends the routines of its components.
            c->StopAllRoutines();
        }
    }
    for (Transform* child : transform_.Children()) {
        // Tests the child's own flag, since RefreshActiveInHierarchy has already overwritten the
        // cached one.
        if (child->gameObject().activeSelf_) child->gameObject().PropagateActivation(becameActive);
    }
}

}  // namespace engine
