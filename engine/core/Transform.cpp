/*
 * Keeps scene objects in a tree, storing local values and deriving world ones. World setters
 * convert their argument into the parent's space and end in a local setter, which marks the cached
 * matrix and rotation stale here and below; the next read that needs them has Refresh rebuild
 * them. Parent and child hold plain pointers to each other, so SetParent and the destructor update
 * both sides.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace engine {

Transform::~Transform() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Children that outlive this become roots with unchanged local values, so their cached world
    // values, which include this parent, must go.
    for (Transform* child : children_) {
        child->parent_ = nullptr;
        child->MarkStale();
    }
}

void Transform::MarkStale() {
    // Stopping here keeps repeated moves cheap: a second set with no read in between costs one
    // test, not a walk down the tree.
    if (stale_) return;
    stale_ = true;
    for (Transform* child : children_) child->MarkStale();
}

void Transform::Refresh() const {
    if (!stale_) return;
    // A point is scaled, then turned, then moved: with scale 2, 90 degrees about z and position
    // (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0), then (5, 2, 0).
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        parent_->Refresh();
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    stale_ = false;
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

glm::mat4 Transform::LocalToWorldMatrix() const {
    Refresh();
    return world_;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    return glm::vec3(parent_->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

glm::quat Transform::Rotation() const {
    Refresh();
    return worldRotation_;
}

// Multiplies scales axis by axis and ignores rotation, so it can differ from the world matrix when
// a turned child has an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::EulerAngles() const { return ToEulerDegrees(Rotation()); }

void Transform::SetPosition(const glm::vec3& worldPosition) {
    if (!parent_) {
        SetLocalPosition(worldPosition);
        return;
    }
    SetLocalPosition(glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(worldPosition, 1.0f)));
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    // Takes the parent's rotation out: under a parent turned 30 degrees about y, a world turn of
    // 90 about y is stored as 60.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * worldRotation : worldRotation);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerDegrees(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::Forward() const { return Rotation() * kForward; }
glm::vec3 Transform::Right() const { return Rotation() * kRight; }
glm::vec3 Transform::Up() const { return Rotation() * kUp; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Uses rotation only, so unlike TransformPoint it ignores position and scale.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::Rotate(const glm::vec3& degrees) { SetLocalRotation(localRotation_ * EulerDegrees(degrees)); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
    SetRotation(LookRotation(worldTarget - Position(), up));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    assert(parent != this && "a transform cannot be its own parent");
    if (parent == parent_) return;
    // Also refuses the transform itself, and still returns where asserts are compiled out: a cycle
    // would leave Root looping forever.
    if (parent && parent->IsChildOf(*this)) {
        assert(false && "SetParent would make a cycle");
        return;
    }
    // Read before unlinking, while the old parent still defines them.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkStale();
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        SetLocalScale(worldScale / parentScale);
    }
    // Without keepWorld no local setter runs, so this is what tells version watchers of the move.
    ++version_;
    owner_.ParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index];
}

Transform* Transform::Find(const std::string& childName) const {
    // A path such as "Panel/Button" walks down by names.
    const auto slash = childName.find('/');
    const std::string head = childName.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().Name() != head) continue;
        if (slash == std::string::npos) return child;
        // A failed branch does not end the search: a later child with the same name may hold the
        // rest of the path.
        if (Transform* found = child->Find(childName.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts places after removal: moving A to 2 in A, B, C gives B, C, A. Larger values
    // clamp to the end, which SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
