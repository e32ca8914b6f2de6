/*
 * Checks the track data that ships with the game and the parser that reads it. The first tests
 * walk the built-in maps and opponent names and hold them to the limits the race relies on, such
 * as lane count, gear count and label width. The last two feed small JSON texts to ParseMaps,
 * which returns the maps or an empty optional with the reason in its error argument. A change to
 * the shipped data can fail the first group without any change in code.
 */
#include "game/track/LevelContent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/track/LevelRules.h"

namespace game {
namespace {

// Code that looks up a map by its number uses index number minus one, so a gap or a swap in the
// order would build the wrong track.
TEST(LevelContent, ShipsFortyTwoMapsNumberedInOrder) {
    const auto& maps = LevelContent::Maps();
    ASSERT_EQ(maps.size(), 42u);
    for (size_t i = 0; i < maps.size(); ++i) EXPECT_EQ(maps[i].number, static_cast<int>(i) + 1);
}

TEST(LevelContent, MapsAreDragStripsTheOpponentsCanDrive) {
    for (const MapDefinition& map : LevelContent::Maps()) {
        SCOPED_TRACE("map " + std::to_string(map.number));
        const float finish = map.finishPos.z;
        // Opening maps are short; none is longer than a long drag strip.
        if (map.number <= 9) {
            EXPECT_GE(finish, 300.0f);
            EXPECT_LE(finish, 400.0f);
        } else {
            EXPECT_GE(finish, 400.0f);
            EXPECT_LE(finish, 800.0f);
        }
        // Stages run from 0 to 7.
        EXPECT_GE(map.stage, 0);
        EXPECT_LT(map.stage, 8);
        for (int lane = 0; lane < MapDefinition::kLanes; ++lane) {
            SCOPED_TRACE("lane " + std::to_string(lane));
            // The opponents' per-gear tables hold twelve gears.
            EXPECT_GE(map.numberOfGear[lane], 1);
            EXPECT_LE(map.numberOfGear[lane], 12);
            EXPECT_GT(map.engineTorque[lane], 0.0f);
            EXPECT_GT(map.speedOfGear[lane], 0.0f);
            EXPECT_GE(map.delayTime[lane], 0.0f);
        }
        ASSERT_FALSE(map.prizeLines.empty());
        // Starting from 0 puts the first prize line strictly behind the finish and makes its
        // multiplier at least 1. From there both values must rise from line to line, so two lines
        // at the same distance fail as well.
        float previous = 0.0f;
        int previousMultiplier = 0;
        for (const auto& line : map.prizeLines) {
            EXPECT_GT(line.afterFinish, previous);  // the coast crosses them in order
            EXPECT_GT(line.carpanMiktari, previousMultiplier);
            previous = line.afterFinish;
            previousMultiplier = line.carpanMiktari;
        }
    }
    EXPECT_FLOAT_EQ(LevelContent::Maps().back().finishPos.z, 800.0f);
}

TEST(LevelContent, OpponentNamesAreDistinctNonEmptyLines) {
    // Split cuts at line feeds and nothing else. A carriage return would stay at the end of a name
    // and an extra line break would become an empty one, which is what the checks below look for.
    const auto names = LevelRules::Split(LevelContent::OpponentNames(), '\n');
    EXPECT_GE(names.size(), 50u);
    std::set<std::string_view> seen;
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string("'") + std::string(name) + "'");
        EXPECT_FALSE(name.empty());  // also: no empty last name from the file's final line break
        EXPECT_EQ(name.find('\r'), std::string_view::npos);
        EXPECT_NE(name.front(), ' ');
        EXPECT_NE(name.back(), ' ');
        EXPECT_LE(name.size(), 12u);  // fits the label above a car
        // insert reports false in second when the name is already there. The spawner avoids
        // repeats by removing a drawn name from its list, which works only if the list holds it
        // once.
        EXPECT_TRUE(seen.insert(name).second) << "twice";
    }
}

TEST(LevelContent, ParseMapsNamesWhatIsWrong) {
    // A lane with nothing wrong in it, so that each case fails for the one mistake put into it.
    const std::string lane = R"({"engineTorque": 3, "numberOfGear": 6, "speedOfGear": 1.5, "delayTime": 0.4})";
    const std::string lanes = "[" + lane + "," + lane + "," + lane + "]";
    struct Case {
        std::string json;
        const char* errorMentions;
    };
    // The mistakes go from the outside in: broken JSON, no maps key, no lanes, a position with two
    // numbers, one lane instead of three, and 6.5 gears. Messages count map entries from 1 but
    // lanes from 0.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"levels": []})", "\"maps\""},
        {R"({"maps": [{"map": 1, "finishPos": [0, 0, 300], "stage": 0}]})", "map entry 1: missing \"lanes\""},
        {R"({"maps": [{"map": 1, "finishPos": [0, 300], "stage": 0, "lanes": )" + lanes + "}]}", "finishPos"},
        {R"({"maps": [{"map": 1, "finishPos": [0, 0, 300], "stage": 0, "lanes": [)" + lane + "]}]}",
         "must list 3 lanes"},
        {R"({"maps": [{"map": 1, "finishPos": [0, 0, 300], "stage": 0, "lanes": )" +
             std::string(R"([{"engineTorque": 3, "numberOfGear": 6.5, "speedOfGear": 1.5, "delayTime": 0.4},)") + lane +
             "," + lane + "]}]}",
         "lane 0: \"numberOfGear\" is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(LevelContent::ParseMaps(c.json, error).has_value());
        // Matching a fragment leaves the rest of the message free to change, as long as it still
        // names the key or entry at fault.
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
    }
}

TEST(LevelContent, MapsShareThePrizeLinesUnlessTheyLayTheirOwn) {
    const std::string lane = R"({"engineTorque": 3, "numberOfGear": 6, "speedOfGear": 1.5, "delayTime": 0.4})";
    const std::string lanes = "[" + lane + "," + lane + "," + lane + "]";
    // Map 1 lists no prize lines and takes the shared one at the top. Map 2 has its own two, which
    // replace the shared line: the size checked below is 2, where adding them up would give 3.
    const std::string json =
        R"({"prizeLines": [{"afterFinish": 10, "carpanMiktari": 2}], "maps": [)"
        R"({"map": 1, "finishPos": [0, 1, 300], "stage": 2, "lanes": )" +
        lanes +
        "},"
        R"({"map": 2, "finishPos": [0, 0, 350], "stage": 0, "lanes": )" +
        lanes +
        R"(, "prizeLines": [{"afterFinish": 5, "carpanMiktari": 1}, {"afterFinish": 9, "carpanMiktari": 3}]}]})";
    std::string error;
    const auto maps = LevelContent::ParseMaps(json, error);
    // Stops here with the parser's message, since the checks below read through the optional.
    ASSERT_TRUE(maps.has_value()) << error;
    ASSERT_EQ(maps->size(), 2u);
    EXPECT_EQ((*maps)[0].finishPos, glm::vec3(0, 1, 300));
    EXPECT_EQ((*maps)[0].stage, 2);
    ASSERT_EQ((*maps)[0].prizeLines.size(), 1u);
    EXPECT_EQ((*maps)[0].prizeLines[0].carpanMiktari, 2);
    ASSERT_EQ((*maps)[1].prizeLines.size(), 2u);
    EXPECT_FLOAT_EQ((*maps)[1].prizeLines[1].afterFinish, 9.0f);
    EXPECT_EQ((*maps)[1].numberOfGear[2], 6);
    EXPECT_FLOAT_EQ((*maps)[1].delayTime[0], 0.4f);
}

}  // namespace
}  // namespace game
