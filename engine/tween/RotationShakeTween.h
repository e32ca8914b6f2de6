#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// Shakes a transform's local rotation about the rotation it has when the shake begins and puts
// that rotation back exactly at the end. The shake is a chain of `vibrato × duration` swings
// (at least two); each swings the other way from the last, its direction turned by up to
// `randomness` degrees, its size `strength` degrees per axis, shrinking to nothing with fadeOut.
//
// Two shakes of one transform at once would each take the other's swing as the rest rotation;
// kill the running one (with complete) before starting the next.
class RotationShakeTween final : public Tween {
public:
    RotationShakeTween(Transform& transform, float duration, const glm::vec3& strength, int vibrato, float randomness,
                       bool fadeOut);

    // The rotation offset at `progress` of the shake, Euler degrees; zero at both ends.
    [[nodiscard]] glm::vec3 OffsetAt(float progress) const;

protected:
    void Begin() override;
    void Apply(float progress) override;

private:
    Transform* transform_;
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    // The swing ends, in Euler degrees; the last one is zero.
    std::vector<glm::vec3> swings_;
};

}  // namespace engine
