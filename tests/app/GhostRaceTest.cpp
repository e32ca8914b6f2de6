#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GhostRace.h"
#include "app/HeadlessGame.h"
#include "app/RaceReplay.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/track/GhostCar.h"
#include "game/track/GhostRun.h"
#include "game/vehicle/Player.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 3;

Options RaceOptions(const fs::path& dataDir, Driver driver, int level) {
    Options options;
    options.headless = true;
    options.dataDir = dataDir;
    options.races = 1;
    options.level = level;
    options.driver = driver;
    return options;
}

// One race of level 3 played with the ghost on or off: its line, whether a ghost drove in it,
// and how far (in metres along the track) it ever was from the player's car.
struct GhostedRace {
    std::string line;
    bool ghostSeen = false;
    float widestGap = 0.0f;
    float ghostLaneX = 0.0f;
};

// Each race on a copy of the folder, so every one starts from the same profile.
GhostedRace PlayLevel(const fs::path& dataDir, bool ghostOn, Driver driver, int level = kLevel) {
    const ::test::TempFolder copy;
    fs::copy(dataDir, copy.Path() / "data", fs::copy_options::recursive);
    fs::remove(copy.Path() / "data" / "redline.lock");
    HeadlessGame game(RaceOptions(copy.Path() / "data", driver, level));
    game::Session(game.World()).profile.SetGhostCar(ghostOn ? 1 : 0);
    GhostedRace result;
    while (game.Step()) {
        engine::World& world = game.World();
        const game::Player* player = game::Race(world).player.Get();
        const game::GhostCar* ghost = world.FindObjectOfType<game::GhostCar>();
        if (!player || !ghost || !ghost->body) continue;
        result.ghostSeen = true;
        const glm::vec3 drawn = ghost->body->transform().Position();
        result.widestGap = std::max(result.widestGap, std::abs(drawn.z - player->transform().Position().z));
        result.ghostLaneX = drawn.x - player->transform().Position().x;
    }
    const std::vector<std::string> lines = game.TakeLines();
    if (!lines.empty()) result.line = lines.back();
    return result;
}

class GhostRaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The level's best race, to be the ghost.
        static_cast<void>(::test::RunHeadlessCapturing(
            {"--races", "1", "--level", std::to_string(kLevel), "--driver", "perfect"}, data().string()));
        ASSERT_TRUE(fs::exists(BestReplayFile(data(), kLevel)));
    }
    [[nodiscard]] fs::path data() const { return folder.Path() / "data"; }

    ::test::TempFolder folder;
};

// The ghost drives the best race again beside the player: the same driver on the same level
// drives the same race, so the ghost keeps level with the player's car, a lane to its right.
// With it and without it the race gives the same line, for a driver who wins and one who loses.
TEST_F(GhostRaceTest, TheGhostDrivesTheBestRaceAndChangesNothing) {
    const GhostedRace with = PlayLevel(data(), true, Driver::Perfect);
    EXPECT_TRUE(with.ghostSeen);
    EXPECT_LT(with.widestGap, 0.5f);
    // Level 3 has three opponents, so the ghost drives the player's own lane.
    EXPECT_FLOAT_EQ(with.ghostLaneX, 0.0f);
    const GhostedRace without = PlayLevel(data(), false, Driver::Perfect);
    EXPECT_FALSE(without.ghostSeen);
    EXPECT_EQ(with.line, without.line);
    ASSERT_NE(with.line.find("\"completed\":true"), std::string::npos) << with.line;

    const GhostedRace lateWith = PlayLevel(data(), true, Driver::Late);
    const GhostedRace lateWithout = PlayLevel(data(), false, Driver::Late);
    EXPECT_TRUE(lateWith.ghostSeen);
    // The late driver falls far behind its best.
    EXPECT_GT(lateWith.widestGap, 20.0f);
    EXPECT_EQ(lateWith.line, lateWithout.line);
}

// With a lane left free by the opponents the ghost drives in the nearest one (the opponents'
// lanes run to the player's left, 3.5 m apart): level 1 has none, level 5 one.
TEST_F(GhostRaceTest, TheGhostTakesTheNearestLaneNoOpponentRacesIn) {
    for (const auto& [level, laneX] : {std::pair{1, -3.5f}, std::pair{5, -7.0f}}) {
        SCOPED_TRACE(level);
        static_cast<void>(::test::RunHeadlessCapturing(
            {"--races", "1", "--level", std::to_string(level), "--driver", "perfect"}, data().string()));
        const GhostedRace race = PlayLevel(data(), true, Driver::Perfect, level);
        EXPECT_TRUE(race.ghostSeen);
        EXPECT_FLOAT_EQ(race.ghostLaneX, laneX);
    }
}

// A best race that cannot be played gives no ghost, one line for the developer, and the race
// goes on as without one.
TEST_F(GhostRaceTest, ABestRaceThatCannotBePlayedGivesNoGhost) {
    const std::string plain = PlayLevel(data(), false, Driver::Perfect).line;
    std::ifstream in(BestReplayFile(data(), kLevel), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    struct Case {
        const char* name;
        std::string text;
        std::string tuning;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"cut short", whole.substr(0, whole.size() / 2), "", "damaged"},
        {"recorded under another tuning", whole, R"({"coefficientOfSpeed": 1.1})", "another tuning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path copy = folder.Path() / c.name;
        fs::copy(data(), copy, fs::copy_options::recursive);
        std::ofstream(BestReplayFile(copy, kLevel), std::ios::binary | std::ios::trunc) << c.text;
        if (!c.tuning.empty()) std::ofstream(copy / "tuning.json") << c.tuning;
        std::vector<std::string> debug;
        const engine::Log::Sink before = engine::Log::SetSink([&debug](engine::LogLevel level, std::string_view line) {
            // The next race's scene, built as this one ends, has a level of its own.
            if (level == engine::LogLevel::Debug && line.find("ghost") != std::string_view::npos &&
                line.find("level-3.replay") != std::string_view::npos)
                debug.emplace_back(line);
        });
        const GhostedRace race = PlayLevel(copy, true, Driver::Perfect);
        engine::Log::SetSink(before);
        EXPECT_FALSE(race.ghostSeen);
        ASSERT_EQ(debug.size(), 1u);
        EXPECT_NE(debug[0].find(c.reason), std::string::npos) << debug[0];
        if (c.tuning.empty()) {
            EXPECT_EQ(race.line, plain);
        }
    }
}

TEST(GhostRunTest, APoseBetweenTwoIsBlendedAndTheEndsAreHeld) {
    game::GhostRun run;
    run.Add(0.0f, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    // Waiting at the line: still the one pose at 0.
    run.Add(0.0f, {0, 0, 1}, glm::quat(1, 0, 0, 0));
    run.Add(1.0f, {0, 0, 11}, glm::quat(1, 0, 0, 0));
    run.Add(3.0f, {2, 0, 31}, glm::quat(1, 0, 0, 0));
    ASSERT_EQ(run.Poses().size(), 3u);
    const struct {
        float time;
        glm::vec3 position;
    } expected[] = {{-5.0f, {0, 0, 1}}, {0.5f, {0, 0, 6}}, {2.0f, {1, 0, 21}}, {9.0f, {2, 0, 31}}};
    for (const auto& row : expected) {
        SCOPED_TRACE(row.time);
        const glm::vec3 at = run.At(row.time).position;
        EXPECT_NEAR(at.x, row.position.x, 1e-5f);
        EXPECT_NEAR(at.z, row.position.z, 1e-5f);
    }
}

}  // namespace
}  // namespace app
