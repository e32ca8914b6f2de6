#pragma once

namespace game {

// One "level:map" entry of the level arranger: level `level` plays map `map` (maps count from 1).
struct LevelMapPair {
    int level = 0;
    int map = 0;
    bool operator==(const LevelMapPair&) const = default;
};

}  // namespace game
