/*
 * Checks that each world keeps its own render settings and that the fog amount follows the chosen
 * mode's formula.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

TEST(RenderSettingsTest, OnePerWorld) {
    World a;
    RenderSettings& sa = RenderSettings::Of(a);
    sa.fogColor = Color::red;
    EXPECT_EQ(&RenderSettings::Of(a), &sa);
    // Checked before b exists, so the result does not hang on which of two worlds is current.
    EXPECT_EQ(&RenderSettings::Current(), &sa);
    World b;
    EXPECT_NE(&RenderSettings::Of(b), &sa);
    EXPECT_NE(RenderSettings::Of(b).fogColor, Color::red);
}

TEST(RenderSettingsTest, FogAmountByMode) {
    RenderSettings rs;
    EXPECT_FLOAT_EQ(rs.FogAmount(100.0f), 0.0f);  // fog off
    rs.fog = true;
    struct Case {
        FogMode mode;
        float distance;
        float expected;
    };
    rs.fogStartDistance = 10.0f;
    rs.fogEndDistance = 110.0f;
    rs.fogDensity = 0.02f;
    // Linear at 60 gives (60 - 10) / (110 - 10) = 0.5, held to 0 and 1 outside that range. At 50,
    // density times distance is 1, so both exponential modes agree; 25 tells them apart, squaring
    // 0.5 to 0.25.
    for (const Case& c :
         {Case{FogMode::Linear, 5.0f, 0.0f}, Case{FogMode::Linear, 60.0f, 0.5f}, Case{FogMode::Linear, 500.0f, 1.0f},
          Case{FogMode::Exponential, 50.0f, 1.0f - std::exp(-1.0f)},
          Case{FogMode::ExponentialSquared, 50.0f, 1.0f - std::exp(-1.0f)},
          Case{FogMode::ExponentialSquared, 25.0f, 1.0f - std::exp(-0.25f)}}) {
        rs.fogMode = c.mode;
        EXPECT_NEAR(rs.FogAmount(c.distance), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
    }
}

}  // namespace
}  // namespace engine
