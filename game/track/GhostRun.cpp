/*
 * Records poses in time order and blends between neighbours on playback.
 */
#include "game/track/GhostRun.h"

#include <algorithm>

namespace game {

void GhostRun::Add(float time, const glm::vec3& position, const glm::quat& rotation) {
    const float at = std::max(time, 0.0f);
    // Replacing instead of appending keeps the times strictly increasing, which the search in At
    // and its division by the time gap rely on.
    if (!poses_.empty() && at <= poses_.back().time) {
        poses_.back().position = position;
        poses_.back().rotation = rotation;
        return;
    }
    poses_.push_back({at, position, rotation});
}

GhostRun::Pose GhostRun::At(float time) const {
    if (poses_.empty()) return {};
    if (time <= poses_.front().time) return poses_.front();
    if (time >= poses_.back().time) return poses_.back();
    // The two checks above guarantee a pose on either side. Between poses at 1 s and 2 s, time
    // 1.25 gives f = 0.25.
    const auto after =
        std::upper_bound(poses_.begin(), poses_.end(), time, [](float t, const Pose& pose) { return t < pose.time; });
    const Pose& b = *after;
    const Pose& a = *(after - 1);
    const float f = (time - a.time) / (b.time - a.time);
    return {time, a.position + (b.position - a.position) * f, glm::slerp(a.rotation, b.rotation, f)};
}

}  // namespace game
