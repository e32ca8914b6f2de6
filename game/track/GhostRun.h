#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

// The player's car body along one earlier race, by seconds since that race's green light: the
// way a ghost car drives it again.
class GhostRun {
public:
    struct Pose {
        float time = 0.0f;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // The car catalogue's index of the car that drove it.
    int car = 0;

    // Adds the pose at `time`; a time not after the last replaces the last pose (the car
    // waiting at the line before the start is one pose at 0).
    void Add(float time, const glm::vec3& position, const glm::quat& rotation);
    // Between the two poses around `time`; the first before the start, the last after the end.
    [[nodiscard]] Pose At(float time) const;
    [[nodiscard]] bool Empty() const { return poses_.empty(); }
    [[nodiscard]] const std::vector<Pose>& Poses() const { return poses_; }

private:
    std::vector<Pose> poses_;
};

}  // namespace game
