/*
 * Builds tracks from map definitions inside an engine World and checks them both as objects and
 * through physics. A map gets into the world in two ways: Register stores templates that
 * Instantiate later builds by name, while Build places one map directly. Hooks passed to Register
 * report the finish line, prize lines, road segments and finished map during the build, and one
 * test counts these reports. The other tests use ray casts or run frames with a moving body to
 * show that the road carries cars and the lines trigger in order.
 */
#include "game/track/MapTemplates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/LevelContent.h"
#include "game/track/MapInfo.h"

namespace game {
namespace {

// Map numbers start at 1 and the list index at 0. A number of 0 wraps to a huge index, which at()
// rejects with an exception instead of reading out of bounds.
const MapDefinition& ShippedMap(int number) { return LevelContent::Maps().at(static_cast<size_t>(number - 1)); }

// Records every trigger a body passes, in order.
class TriggerLog : public engine::Component {
public:
    // The argument is the collider of the line that was entered, not the car's own, so an entry
    // reads like "Finish:FinishLine".
    void OnTriggerEnter(engine::Collider& other) override {
        crossed.push_back(other.gameObject().Tag() + ":" + other.gameObject().Name());
    }
    std::vector<std::string> crossed;
};

// Names are "Map" plus the number without padding. Checking 0 and 43 as well catches numbering
// that is off by one at either end.
TEST(MapTemplates, RegistersOneTemplatePerShippedMap) {
    engine::World world;
    MapTemplates::Register(world.Assets(), LevelContent::Maps());
    for (int m = 1; m <= 42; ++m) EXPECT_TRUE(world.Assets().HasTemplate("Map" + std::to_string(m))) << m;
    EXPECT_FALSE(world.Assets().HasTemplate("Map0"));
    EXPECT_FALSE(world.Assets().HasTemplate("Map43"));
}

// The hooks write to local variables by reference, so the map has to be instantiated while these
// are in scope.
TEST(MapTemplates, MapCarriesItsDefinitionFinishAndPrizeLines) {
    engine::World world;
    std::vector<int> multipliers;
    int finishLines = 0;
    int segments = 0;
    const engine::GameObject* builtRoot = nullptr;
    MapTemplateHooks hooks;
    hooks.onFinishLineBuilt = [&](engine::GameObject& line) {
        EXPECT_EQ(line.Tag(), "Finish");
        ++finishLines;
    };
    hooks.onPrizeLineBuilt = [&](engine::GameObject& line, int carpanMiktari) {
        EXPECT_EQ(line.Tag(), "FinishConfetti");
        multipliers.push_back(carpanMiktari);
    };
    hooks.onRoadSegmentBuilt = [&](engine::GameObject&, const glm::vec3& size) {
        EXPECT_EQ(size,
                  glm::vec3(MapTemplates::kRoadWidth, MapTemplates::kRoadThickness, MapTemplates::kSegmentLength));
        ++segments;
    };
    // Runs once the root already carries its MapInfo; a hook that reads the definition from the
    // root depends on that order.
    hooks.onMapBuilt = [&](engine::GameObject& root, const MapDefinition& definition) {
        EXPECT_EQ(definition.number, 7);
        EXPECT_NE(root.GetComponent<MapInfo>(), nullptr) << "the scenery reads it when the map is built";
        builtRoot = &root;
    };
    // The hooks are handed over at registration, and the counts are filled in by the Instantiate
    // call below.
    MapTemplates::Register(world.Assets(), LevelContent::Maps(), hooks);

    engine::GameObject* map = world.Instantiate("Map7");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(builtRoot, map);
    const MapDefinition& expected = ShippedMap(7);
    const MapInfo* info = map->GetComponent<MapInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->definition.number, 7);
    EXPECT_EQ(info->definition.engineTorque, expected.engineTorque);
    EXPECT_EQ(info->definition.numberOfGear, expected.numberOfGear);
    EXPECT_EQ(info->definition.speedOfGear, expected.speedOfGear);
    EXPECT_EQ(info->definition.delayTime, expected.delayTime);

    engine::GameObject* finish = world.FindWithTag("Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->transform().IsChildOf(map->transform()));
    EXPECT_FLOAT_EQ(finish->transform().Position().z, expected.finishPos.z);
    EXPECT_FLOAT_EQ(finish->transform().Position().y, expected.finishPos.y);
    ASSERT_NE(finish->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(finish->GetComponent<engine::BoxCollider>()->IsTrigger());

    // The loop pairs lines with definitions by index, so it relies on the search returning them in
    // the order of prizeLines.
    const auto lines = world.FindObjectsWithTag("FinishConfetti");
    ASSERT_EQ(lines.size(), expected.prizeLines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // afterFinish is a distance from the finish, not a world position: a finish at z 500 and
        // an offset of 20 would put the line at 520.
        EXPECT_FLOAT_EQ(lines[i]->transform().Position().z, expected.finishPos.z + expected.prizeLines[i].afterFinish);
        EXPECT_TRUE(lines[i]->GetComponent<engine::BoxCollider>()->IsTrigger());
    }
    EXPECT_EQ(multipliers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(finishLines, 1);
    EXPECT_EQ(segments, MapTemplates::SegmentCount(expected));
}

TEST(MapTemplates, EveryLaneHasSolidRoadFromBehindTheStartToTheRunOff) {
    for (int number : {1, 9, 42}) {
        SCOPED_TRACE("map " + std::to_string(number));
        engine::World world;
        const MapDefinition& map = ShippedMap(number);
        MapTemplates::Build(world, map, {});
        auto& physics = engine::PhysicsWorld::Of(world);
        const float end = MapTemplates::RoadEnd(map);
        // Road must continue past the last prize line by the run-off length, so that a car
        // crossing that line still has ground ahead.
        ASSERT_GE(end, map.finishPos.z + map.prizeLines.back().afterFinish + MapTemplates::kRunOffPastPrizeLines);
        // The four lanes are 3.5 apart and extend from the player's lane at x 0 towards negative
        // x.
        for (float x : {0.0f, -3.5f, -7.0f, -10.5f}) {
            for (float z = -MapTemplates::kRoadBehindStart + 1.0f; z < end; z += 9.5f) {
                engine::RaycastHit hit;
                // The ray starts 5 above the road and points down for 20, so it reaches y -15. The
                // road's top surface is at y 0, and the hit must be solid, not a finish or prize
                // trigger.
                ASSERT_TRUE(physics.Raycast({x, 5.0f, z}, {0, -1, 0}, 20.0f, hit)) << "hole at x " << x << " z " << z;
                EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
                EXPECT_FALSE(hit.collider->IsTrigger());
            }
        }
        engine::RaycastHit hit;
        EXPECT_FALSE(physics.Raycast({0.0f, 5.0f, end + 5.0f}, {0, -1, 0}, 20.0f, hit)) << "road past its end";
        EXPECT_FALSE(physics.Raycast({6.0f, 5.0f, 100.0f}, {0, -1, 0}, 20.0f, hit)) << "road right of the player";
    }
}

TEST(MapTemplates, ACarCrossesTheFinishThenThePrizeLinesInOrder) {
    engine::World world;
    const MapDefinition& map = ShippedMap(1);
    MapTemplates::Build(world, map, {});
    engine::GameObject* car = world.CreateObject("Car");
    // The box is 1 high and centred at 1.5, so its underside stays 1 above the road. With gravity
    // off, it neither falls nor rubs, and keeps its speed through the lines.
    car->transform().SetPosition({0.0f, 1.5f, map.finishPos.z - 5.0f});
    car->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.0f, 4.0f});
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* log = car->AddComponent<TriggerLog>();
    world.RunFrames(1);
    body->SetVelocity({0.0f, 0.0f, 50.0f});
    // At sixty frames a second, this is six seconds at speed 50, or 300 units of travel, which has
    // to cover the start gap and all ten prize lines.
    world.RunFrames(60 * 6);

    std::vector<std::string> expected = {"Finish:FinishLine"};
    for (int k = 1; k <= 10; ++k) expected.push_back("FinishConfetti:PrizeLine x" + std::to_string(k));
    // Comparing the whole list fails on a missed line, a line entered twice or a wrong order, and
    // also on a trigger that does not belong there.
    EXPECT_EQ(log->crossed, expected);
}

TEST(MapTemplates, CarDroppedOnTheRoadComesToRestOnIt) {
    engine::World world;
    MapTemplates::Build(world, ShippedMap(3), {});
    engine::GameObject* box = world.CreateObject("Box");
    box->transform().SetPosition({-7.0f, 3.0f, 120.0f});
    box->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
    box->AddComponent<engine::Rigidbody>()->SetMass(1500.0f);
    // The box is 1 high, so at rest its centre sits 0.5 above the road surface at y 0. The frames
    // leave time to fall and settle, and the unchanged z shows that it does not slide along the
    // road.
    world.RunFrames(60 * 3);
    EXPECT_NEAR(box->transform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(box->transform().Position().z, 120.0f, 0.05f);
}

}  // namespace
}  // namespace game
