#include <cstdio>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/game/vehicle/CarScene.h"

namespace game {
namespace {

using PlayerDriveTest = testing::CarScene;

// The whole drive loop on real physics: a stock car launched in first, shifted up whenever the
// tachometer passes 0.9, the way a good player drives.
TEST_F(PlayerDriveTest, StockCarReaches140KmhWithin400Metres) {
    SpawnCar(0);
    Seconds(1.0f);  // settle on the springs
    const float zStart = player->transform().Position().z;
    TheRace().state = GameState::Normal;
    player->SelectGear(1);
    const int topGear = 5;

    struct Row {
        int second;
        float kmh;
        float metres;
        int gear;
    };
    std::vector<Row> rows;
    float metresAt140 = -1;
    float secondsAt140 = -1;
    for (int frame = 1; frame <= 60 * 15; ++frame) {
        world.Tick(kFrame);
        if (player->oran > 0.9f && player->currentGear < topGear) player->SelectGear(player->currentGear + 1);
        const float metres = player->transform().Position().z - zStart;
        if (metresAt140 < 0 && player->KMh >= 140) {
            metresAt140 = metres;
            secondsAt140 = frame * kFrame;
        }
        if (frame % 60 == 0) rows.push_back({frame / 60, player->KMh, metres, player->currentGear});
        // It drives straight and stays on its wheels.
        ASSERT_LT(std::fabs(player->transform().Position().x), 0.5f) << "frame " << frame;
        ASSERT_GT(player->transform().Up().y, 0.95f) << "frame " << frame;
    }
    std::printf("  second   km/h   metres  gear\n");
    for (const Row& r : rows) std::printf("  %6d %6.1f %8.1f %5d\n", r.second, r.kmh, r.metres, r.gear);
    std::printf("  140 km/h after %.2f s and %.1f m\n", secondsAt140, metresAt140);

    ASSERT_GE(metresAt140, 0) << "never reached 140 km/h";
    EXPECT_LE(metresAt140, 400);
    // Every shift was used, and speed only grew while the engine pulled.
    EXPECT_EQ(player->currentGear, topGear);
    for (size_t i = 1; i < rows.size() && rows[i].kmh < 150; ++i) EXPECT_GT(rows[i].kmh, rows[i - 1].kmh) << i;
    // Even on drag tyres a 2000 kg car pulls no more than about 1.6 g: at 3 s it is short of
    // 110 km/h.
    EXPECT_LT(rows[2].kmh, 110);
    // The car never runs past the top speed its records allow.
    EXPECT_LE(rows.back().kmh, player->_vehicleTorque.maxVelocityKMh);
}

// A launch from rest by the same driver as above, on one engine level.
struct Launch {
    float secondsTo100 = -1.0f;
    // Time in which some driven tyre ran past the slip of its best grip: the engine, not the
    // car's weight, was the limit there.
    float secondsPastPeakGrip = 0.0f;
};

class EngineLevelLaunchTest : public testing::CarScene {
protected:
    Launch LaunchAt(int engineUpgrade) {
        if (root) {
            // The last car leaves before the next one is placed where it stood.
            TheRace().state = GameState::BeforeStart;
            world.Destroy(root);
            Frames(1);
        }
        TheProfile().SetEngineUpgrade(engineUpgrade);
        SpawnCar(0);
        Seconds(1.0f);
        TheRace().state = GameState::Normal;
        player->SelectGear(1);
        Launch launch;
        for (int frame = 1; frame <= 60 * 8 && launch.secondsTo100 < 0; ++frame) {
            world.Tick(kFrame);
            if (player->oran > 0.9f && player->currentGear < 5) player->SelectGear(player->currentGear + 1);
            bool pastPeak = false;
            for (const auto& w : player->wheelPhysicsList) {
                pastPeak |= w->ForwardSlipRatio() > w->ForwardFriction().extremumSlip;
            }
            if (pastPeak) launch.secondsPastPeakGrip += kFrame;
            if (player->KMh >= 100) launch.secondsTo100 = static_cast<float>(frame) * kFrame;
        }
        return launch;
    }
};

// Each five engine levels give 6 % more engine input and 7 % wider gear curves; on tyres that
// the stock engine cannot overpower, that shows from the launch on (about 0.3 s less to
// 100 km/h per step). The margin, 0.15 s a step, is nine frames: well clear of a frame's
// rounding, and it still fails a launch held by the tyres, where the levels were within
// 0.05 s of each other.
TEST_F(EngineLevelLaunchTest, StrongerEngineReaches100KmhSooner) {
    const int levels[] = {0, 5, 10};
    Launch previous;
    for (const int level : levels) {
        const Launch launch = LaunchAt(level);
        std::printf("  engine level %2d: 0-100 km/h %.2f s, %.2f s past peak grip\n", level, launch.secondsTo100,
                    launch.secondsPastPeakGrip);
        ASSERT_GT(launch.secondsTo100, 0.0f) << "engine level " << level << " never reached 100 km/h";
        // The tyres hold the car back for a second at most, whatever the engine.
        EXPECT_LE(launch.secondsPastPeakGrip, 1.1f) << "engine level " << level;
        if (level == 0) {
            EXPECT_LE(launch.secondsPastPeakGrip, 0.2f) << "the stock car launches hooked up";
        } else {
            EXPECT_LT(launch.secondsTo100, previous.secondsTo100 - 0.15f) << "engine level " << level;
        }
        previous = launch;
    }
}

}  // namespace
}  // namespace game
