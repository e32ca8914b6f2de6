/*
 * Checks the table of cars twice over: the shipped one, read through Cars and ShippedError, and
 * edited copies passed to ParseCars. The edited copies start from the shipped JSON text, have one
 * or two places changed, are written back to text and parsed again. For bad input the tests
 * compare the complete error text, so its wording is part of what they fix.
 */
#include "game/vehicle/CarContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/vehicle/CarContentData.h"

namespace game {
namespace {

using nlohmann::json;

TEST(CarContent, ShippedTableReadsWithoutError) {
    // Checked before the size, so a table that fails to load shows its own message and not merely
    // a wrong count.
    EXPECT_EQ(CarContent::ShippedError(), "");
    EXPECT_EQ(CarContent::Cars().size(), static_cast<size_t>(CarContent::kCarCount));
}

// The stock car field by field, so a field read into the wrong member shows up here.
TEST(CarContent, StockCarHoldsEveryValueOfItsEntry) {
    // at throws on an empty table, where plain indexing would read past its end.
    const CarSettings& car = CarContent::Cars().at(0);
    EXPECT_EQ(car.name, "red hatch");
    const CarLook& look = car.look;
    // These comparisons are exact even for floats: the value read from the file must come out as
    // the very float the literal gives.
    EXPECT_EQ(look.bodySize, glm::vec3(1.85f, 0.65f, 4.2f));
    EXPECT_EQ(look.cabinSize, glm::vec3(1.6f, 0.5f, 2.0f));
    EXPECT_EQ(look.cabinOffsetZ, -0.3f);
    EXPECT_EQ(look.bodyColor, engine::Color(0.80f, 0.10f, 0.10f));
    EXPECT_EQ(look.cabinColor, engine::Color(0.10f, 0.10f, 0.12f));
    EXPECT_EQ(look.wheelColor, engine::Color(0.07f, 0.07f, 0.07f));
    EXPECT_EQ(look.stripeColor, engine::Color(0.95f, 0.95f, 0.95f));
    EXPECT_EQ(look.rimColor, engine::Color(0.78f, 0.80f, 0.84f));
    EXPECT_EQ(look.spoilerHeight, 0.0f);
    EXPECT_EQ(look.noseDrop, 0.25f);
    EXPECT_EQ(look.tailRise, 0.04f);
    EXPECT_EQ(car.wheelRadius, 0.36f);
    EXPECT_EQ(car.wheelBase, 2.6f);
    EXPECT_EQ(car.trackWidth, 1.56f);
    EXPECT_EQ(car.centerOfMassHeight, -0.3f);
    EXPECT_EQ(car.centerOfMassZ, -0.1f);
    EXPECT_EQ(car.vehicleMass, 2000);
    EXPECT_EQ(car.engineTorque, 3.0f);
    EXPECT_EQ(car.maxVelocityKMh, 250);
    EXPECT_EQ(car.numberOfGears, 8);
    EXPECT_EQ(car.firstGearTorqueAdjustment, 1.1f);
    EXPECT_TRUE(car.wheelSpinCaps);
    // The five friction values all differ, so swapping any two of them while reading makes at
    // least one of these lines fail.
    EXPECT_EQ(car.forwardFriction.extremumSlip, 0.12f);
    EXPECT_EQ(car.forwardFriction.extremumValue, 1.6f);
    EXPECT_EQ(car.forwardFriction.asymptoteSlip, 0.9f);
    EXPECT_EQ(car.forwardFriction.asymptoteValue, 1.3f);
    EXPECT_EQ(car.forwardFriction.stiffness, 1.0f);
}

// Spot checks on cars further down the list, which catch a value moved to the wrong entry that the
// stock car alone would not show.
TEST(CarContent, OtherCarsKeepTheirTunedValues) {
    const auto& cars = CarContent::Cars();
    // An ASSERT because the lines below index up to 11 without a bounds check, so a shorter table
    // must stop the test here.
    ASSERT_EQ(cars.size(), 12u);
    EXPECT_EQ(cars[3].vehicleMass, 2040);
    EXPECT_EQ(cars[3].engineTorque, 3.47f);
    EXPECT_EQ(cars[3].maxVelocityKMh, 256);
    EXPECT_EQ(cars[3].look.bodySize, glm::vec3(1.95f, 0.70f, 4.7f));
    EXPECT_EQ(cars[7].look.bodyColor, engine::Color(0.50f, 0.15f, 0.75f));
    EXPECT_EQ(cars[7].look.spoilerHeight, 0.30f);
    EXPECT_EQ(cars[7].centerOfMassZ, -0.2f);
    EXPECT_EQ(cars[11].firstGearTorqueAdjustment, 1.13f);
    EXPECT_EQ(cars[11].look.cabinOffsetZ, -0.6f);
    EXPECT_EQ(cars[11].maxVelocityKMh, 280);
    // The boss cars all wear a wing; the boss reward shows it off.
    for (size_t i = 6; i < cars.size(); ++i) EXPECT_GT(cars[i].look.spoilerHeight, 0.0f) << "car " << i;
}

TEST(CarContent, ParseReadsTheGivenTextNotTheShippedTable) {
    json document = json::parse(CarContentData::CarsJson());
    document["cars"][4]["wheelRadius"] = 0.5;
    // The last part is a whole number on purpose: 1 must be accepted as a colour part just like
    // 0.25 and 0.5.
    document["cars"][4]["look"]["rimColor"] = {0.25, 0.5, 1};
    std::string error;
    const auto cars = CarContent::ParseCars(document.dump(), error);
    // Stops the test before the result is dereferenced, and prints the parser's own message as the
    // reason.
    ASSERT_TRUE(cars) << error;
    EXPECT_EQ((*cars)[4].wheelRadius, 0.5f);
    EXPECT_EQ((*cars)[4].look.rimColor, engine::Color(0.25f, 0.5f, 1.0f));
    // Car 5 was left alone, so it must still match the shipped table; the edit to car 4 must not
    // spill over.
    EXPECT_EQ((*cars)[5].wheelRadius, CarContent::Cars()[5].wheelRadius);
}

// Each case spoils the shipped file in one place; the message names the file, the car and
// the field, on one line.
TEST(CarContent, ParseNamesTheFileCarAndField) {
    struct Case {
        const char* what;
        // Damages a parsed copy in place, before it is turned back into text for the parser.
        std::function<void(json&)> spoil;
        // The whole expected message, compared for equality and not searched for a part.
        const char* error;
    };
    // Runs from the list as a whole through missing fields and wrong types to values out of range.
    // Nested fields appear with their path, such as look.noseDrop, and cars are counted from 0:
    // erasing entry 11 removes the last of twelve and leaves 11.
    const Case cases[] = {
        {"no list", [](json& d) { d.erase("cars"); }, "cars.json: missing \"cars\""},
        {"list is an object", [](json& d) { d["cars"] = json::object(); }, "cars.json: \"cars\" is not a list"},
        {"a car short", [](json& d) { d["cars"].erase(11); }, "cars.json: \"cars\" lists 11 cars, the game has 12"},
        {"entry not an object", [](json& d) { d["cars"][7] = 5; }, "cars.json: car 7: is not an object"},
        {"missing field", [](json& d) { d["cars"][3].erase("wheelRadius"); },
         "cars.json: car 3: missing \"wheelRadius\""},
        {"missing look field", [](json& d) { d["cars"][5]["look"].erase("noseDrop"); },
         "cars.json: car 5: missing \"look.noseDrop\""},
        {"missing name", [](json& d) { d["cars"][0].erase("name"); }, "cars.json: car 0: missing \"name\""},
        {"missing tyre field", [](json& d) { d["cars"][4]["forwardFriction"].erase("asymptoteValue"); },
         "cars.json: car 4: missing \"forwardFriction.asymptoteValue\""},
        {"tyre without grip", [](json& d) { d["cars"][2]["forwardFriction"]["extremumValue"] = 0; },
         "cars.json: car 2: \"forwardFriction.extremumValue\" is 0, must be above 0"},
        {"look not an object", [](json& d) { d["cars"][8]["look"] = json::array(); },
         "cars.json: car 8: \"look\" is not an object"},
        {"text for a number", [](json& d) { d["cars"][0]["engineTorque"] = "3"; },
         "cars.json: car 0: \"engineTorque\" is not a number"},
        {"fraction for a whole number", [](json& d) { d["cars"][2]["vehicleMass"] = 2000.5; },
         "cars.json: car 2: \"vehicleMass\" is not a whole number"},
        {"number for a flag", [](json& d) { d["cars"][9]["wheelSpinCaps"] = 1; },
         "cars.json: car 9: \"wheelSpinCaps\" is not true or false"},
        {"two parts of a colour",
         [](json& d) {
             // A braced list of plain numbers becomes a JSON array, here [1,0]: the right kind of
             // value but one part short.
             d["cars"][4]["look"]["bodyColor"] = {1, 0};
         },
         "cars.json: car 4: \"look.bodyColor\" is not [r, g, b]"},
        {"text for a size", [](json& d) { d["cars"][1]["look"]["bodySize"] = "big"; },
         "cars.json: car 1: \"look.bodySize\" is not [x, y, z]"},
        {"negative radius", [](json& d) { d["cars"][3]["wheelRadius"] = -0.1; },
         "cars.json: car 3: \"wheelRadius\" is -0.1, must be above 0"},
        {"zero top speed", [](json& d) { d["cars"][10]["maxVelocityKMh"] = 0; },
         "cars.json: car 10: \"maxVelocityKMh\" is 0, must be above 0"},
        {"no gears", [](json& d) { d["cars"][2]["numberOfGears"] = 0; },
         "cars.json: car 2: \"numberOfGears\" is 0, must be above 0"},
        {"wing below the deck", [](json& d) { d["cars"][11]["look"]["spoilerHeight"] = -0.2; },
         "cars.json: car 11: \"look.spoilerHeight\" is -0.2, must be 0 or more"},
        {"nose drop past the body", [](json& d) { d["cars"][6]["look"]["noseDrop"] = 1.5; },
         "cars.json: car 6: \"look.noseDrop\" is 1.5, must be between 0 and 1"},
        {"colour above one",
         [](json& d) {
             // Just the 1.2 breaks the rule, since 0 is allowed in a colour, yet the message
             // prints all three parts.
             d["cars"][6]["look"]["bodyColor"] = {1.2, 0, 0};
         },
         "cars.json: car 6: \"look.bodyColor\" is [1.2,0,0], each part must be between 0 and 1"},
        {"flat body",
         [](json& d) {
             // Just the middle part is at fault. A size must be above 0, unlike a colour part, for
             // which 0 is fine.
             d["cars"][2]["look"]["bodySize"] = {1.9, 0, 4.4};
         },
         "cars.json: car 2: \"look.bodySize\" is [1.9,0,4.4], each part must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed afresh for each case, so the damage done by one does not reach the next and the
        // message can name a single fault.
        json document = json::parse(CarContentData::CarsJson());
        c.spoil(document);
        // A new, empty string in each round, so a message from an earlier case cannot pass for
        // this one.
        std::string error;
        EXPECT_FALSE(CarContent::ParseCars(document.dump(), error));
        EXPECT_EQ(error, c.error);
    }
}

// An empty text, two that break off before their closing bracket and a bare word all give the same
// short message, with no detail from the JSON library. An exception escaping from ParseCars would
// fail the test as well.
TEST(CarContent, ParseRejectsTextThatIsNotJson) {
    for (const char* text : {"", "{", "[1, 2", "cars"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(CarContent::ParseCars(text, error));
        EXPECT_EQ(error, "cars.json: not valid JSON");
    }
}

}  // namespace
}  // namespace game
