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
    LevelManager::gameState = GameState::Normal;
    player->currentGear = 1;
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
        if (player->oran > 0.9f && player->currentGear < topGear) player->currentGear += 1;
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
    // A 2000 kg car on road tyres cannot beat about 1 g: 100 km/h takes at least ~3 s.
    EXPECT_LT(rows[2].kmh, 110);
    // The car never runs past the top speed its records allow.
    EXPECT_LE(rows.back().kmh, player->_vehicleTorque.maxVelocityKMh);
}

}  // namespace
}  // namespace game
