#include "engine/physics/PlaneCollider.h"

#include "engine/physics/BulletBridge.h"

namespace engine {

std::unique_ptr<btCollisionShape> PlaneCollider::CreateShape() const {
    // Normal +y and offset 0 in the object's own frame; the object's pose tilts and lifts it.
    return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
}

}  // namespace engine
