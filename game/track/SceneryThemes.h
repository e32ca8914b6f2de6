#pragma once

#include <span>

#include "engine/render/AsphaltStyle.h"
#include "game/track/SceneryTheme.h"
#include "game/track/SkyBoxColor.h"

namespace game {

// The stage themes and the road surfaces they choose from, as one table each, and the rule
// that picks a level's theme.
class SceneryThemes {
public:
    static constexpr int kRoadTexturesPerTheme = 2;

    // Index = SkyBoxColor.
    [[nodiscard]] static std::span<const SceneryTheme> All();
    [[nodiscard]] static const SceneryTheme& Get(int themeIndex);
    [[nodiscard]] static int Count() { return static_cast<int>(All().size()); }
    // Road texture b of a stage is one of firstRoadTexture .. firstRoadTexture + 1.
    [[nodiscard]] static std::span<const engine::AsphaltStyle> RoadTextures();

    // Levels 1..d share theme 0, the next d levels theme 1, and so on round the themes, so
    // the stage changes right after each boss level. A spacing of 0 (no bosses) keeps theme 0.
    [[nodiscard]] static int ThemeIndex(int level, int bossLevelDensity, int themeCount = Count());
    // Road texture `pick` (0 or 1) of theme `themeIndex`.
    [[nodiscard]] static int RoadTextureIndex(int themeIndex, int pick);
};

}  // namespace game
