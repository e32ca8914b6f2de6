#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "game/track/PropKind.h"

namespace game {

// Where one prop stands, in world coordinates on the ground.
struct PropPlacement {
    PropKind kind = PropKind::RoundTree;
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;
    glm::vec3 scale{1.0f};
    int variant = 0;
};

// Scatters the props beside one 50 m stretch of road. The scatter depends only on the
// stretch's number, never on the game's random numbers: a race replays with the same
// seed whatever the scenery drew, and every map shows the same stretch the same way.
//
// The road runs from x = −13.25 to 2.75 between low barriers. The chase camera rides
// up to 9 m right of the player's lane at 3–6 m height, so below 7 m nothing but low bushes
// stands between x = −15 and x = 13; only the lamp arms reach over the road, above that.
class PropLayout {
public:
    static constexpr float kLeftClear = -15.0f;    // tall props stand left of this
    static constexpr float kRightClear = 13.0f;    // and right of this
    static constexpr float kRightVergeMin = 4.8f;  // low bushes may fill x 4.8..6.8 on the right
    static constexpr float kRightVergeMax = 6.8f;
    static constexpr float kBushMaxHeight = 1.2f;
    // The grandstands flank the start; trees and boards keep out of their ground.
    static constexpr float kGrandstandCentreZ = 10.0f;
    static constexpr float kLeftGrandstandFront = -16.8f;
    static constexpr float kRightGrandstandFront = 15.0f;
    // Distance boards stand every 100 m on the left; billboards keep clear of them.
    static constexpr float kDistanceBoardSpacing = 100.0f;
    static constexpr float kDistanceBoardX = -16.9f;
    static constexpr float kBillboardX = -17.8f;

    [[nodiscard]] static std::vector<PropPlacement> ForSegment(int segmentIndex, float zStart, float length);
    // Ground the grandstands stand on, with a margin.
    [[nodiscard]] static bool InGrandstandGround(float x, float z);
};

}  // namespace game
