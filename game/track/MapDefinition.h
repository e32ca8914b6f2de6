#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

// One authored map (level template) as the designers tune it in content/levels.json.
struct MapDefinition {
    static constexpr int kLanes = 3;

    // A prize-multiplier line laid out past the finish for the winner's coast.
    struct PrizeLine {
        float afterFinish = 0.0f;  // metres past the finish line
        int carpanMiktari = 1;     // prize multiplier
    };

    int number = 0;  // map number, counted from 1
    // Only its height and forward coordinate place the finish line; the strip starts at z = 0.
    glm::vec3 finishPos{0.0f};
    int stage = 0;  // colour theme the map was dressed for
    std::vector<PrizeLine> prizeLines;

    // Opponent tuning per lane (opponent 0, 1, 2); the spawner adds the level's bonus on top.
    std::array<float, kLanes> engineTorque{};
    std::array<int, kLanes> numberOfGear{};
    std::array<float, kLanes> speedOfGear{};
    std::array<float, kLanes> delayTime{};
};

}  // namespace game
