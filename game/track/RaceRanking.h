#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace game {

class Enemy;
class LevelManager;

// The finishing order of a race. Opponents that cross before the player are listed as they
// cross; the player follows; the opponents still racing are then ordered by how far along the
// road they are, furthest first, and the order is typed into the result panel's rows.
class RaceRanking {
public:
    static constexpr float kRowTypeSeconds = 1.5f;
    static constexpr float kPlayerRowTintSeconds = 0.5f;
    static inline const engine::Color kWinRow{0.51f, 0.88f, 0.18f, 1.0f};
    static inline const engine::Color kLossRow{1.0f, 0.26f, 0.31f, 1.0f};

    // An opponent crossed the finish; ignored once the player is through.
    static void FailPanelRankSort(LevelManager& manager, Enemy& enemy);
    // The player crossed the finish: appended under the profile's name, and the forward
    // positions of the opponents still racing are noted for the ranking.
    static void AddPlayer(LevelManager& manager);
    // Orders the opponents still racing and fills the ranking rows.
    static void RankingArrange(LevelManager& manager);
    // Positions, in `positions`' order, furthest first; ties keep the earlier one first.
    [[nodiscard]] static std::vector<int> FurthestFirst(const std::vector<float>& positions);
};

}  // namespace game
