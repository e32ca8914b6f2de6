#pragma once

// Shared by the physics module's .cpp files only: conversions between glm and Bullet, and
// the tags that lead from a Bullet object back to its component.

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"

namespace engine {

class Collider;
class Rigidbody;

namespace bullet {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// btCollisionObject::getUserIndex() says what the user pointer is.
inline constexpr int kBodyTag = 1;      // a Rigidbody (the Bullet body with its compound shape)
inline constexpr int kColliderTag = 2;  // a Collider with an object of its own (static, trigger)

inline Rigidbody* BodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyTag ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}
inline Collider* StandaloneColliderOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kColliderTag ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

// Sum of the Transform versions from `t` up to, not including, `stop`: it grows whenever
// any of those local poses changes, so one number tells whether `t` moved relative to `stop`.
inline unsigned ChainVersion(const Transform& t, const Transform* stop) {
    unsigned v = 0;
    for (const Transform* p = &t; p && p != stop; p = p->Parent()) v += p->Version();
    return v;
}

}  // namespace bullet
}  // namespace engine
