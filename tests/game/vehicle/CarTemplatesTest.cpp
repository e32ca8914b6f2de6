#include <algorithm>
#include <numbers>
#include <set>
#include <tuple>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/CarBody.h"
#include "game/vehicle/CarContent.h"
#include "game/vehicle/EngineModel.h"
#include "tests/game/vehicle/CarScene.h"

namespace game {
namespace {

using CarTemplatesTest = testing::CarScene;

TEST_F(CarTemplatesTest, EveryCarIsABodyOnFourWheelsWiredToItsDriver) {
    const char* wheelNames[] = {"RF", "LF", "RR", "LR"};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(CarTemplateName(i));
        ASSERT_TRUE(world.Assets().HasTemplate(CarTemplateName(i)));
        engine::GameObject* car = world.Instantiate(CarTemplateName(i));
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->Name(), CarTemplateName(i));
        // The level manager follows the root's first child: the body.
        engine::GameObject& body = car->transform().GetChild(0)->gameObject();
        EXPECT_TRUE(body.CompareTag("Player"));
        EXPECT_EQ(body.Layer(), CarBody::kCarLayer);
        EXPECT_NE(body.GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_NE(body.GetComponent<engine::BoxCollider>(), nullptr);
        Player* p = body.GetComponent<Player>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(TheRace().player.Get(), p);

        const WheelClassFree2* wheels[] = {&p->_wheels.rightFrontWheel, &p->_wheels.leftFrontWheel,
                                           &p->_wheels.rightRearWheel, &p->_wheels.leftRearWheel};
        for (int w = 0; w < 4; ++w) {
            ASSERT_TRUE(wheels[w]->wheelPhysics);
            ASSERT_TRUE(wheels[w]->wheelMesh);
            EXPECT_EQ(wheels[w]->wheelPhysics->gameObject().Name(), wheelNames[w]);
            EXPECT_EQ(wheels[w]->wheelPhysics->transform().Parent(), &body.transform());
            const float r = wheels[w]->wheelPhysics->Radius();
            EXPECT_GE(r, 0.34f);
            EXPECT_LE(r, 0.42f);
            EXPECT_TRUE(wheels[w]->wheelDrive);
        }
        // Wheels sit left and right of the body's centre line, front ones ahead.
        EXPECT_GT(wheels[0]->wheelPhysics->transform().LocalPosition().x, 0);
        EXPECT_LT(wheels[1]->wheelPhysics->transform().LocalPosition().x, 0);
        EXPECT_GT(wheels[0]->wheelPhysics->transform().LocalPosition().z,
                  wheels[2]->wheelPhysics->transform().LocalPosition().z);

        ASSERT_TRUE(p->_vehicleSettings.centerOfMass);
        EXPECT_EQ(p->_vehicleSettings.centerOfMass->Name(), "centerOfMass");
        ASSERT_TRUE(p->rayCastObj);
        // The nose ray starts ahead of the body box, never inside it.
        EXPECT_GT(p->rayCastObj->transform().LocalPosition().z, CarContent::Cars()[i].look.bodySize.z * 0.5f);
        ASSERT_TRUE(p->nameCanvas);
        ASSERT_EQ(p->nameCanvas->transform().ChildCount(), 1);
        ASSERT_EQ(p->nameCanvas->transform().GetChild(0)->ChildCount(), 1);

        EXPECT_FLOAT_EQ(p->_vehicleTorque.engineTorque, CarContent::Cars()[i].engineTorque);
        EXPECT_EQ(p->_vehicleTorque.maxVelocityKMh, CarContent::Cars()[i].maxVelocityKMh);
        EXPECT_EQ(p->_vehicleTorque.numberOfGears, CarContent::Cars()[i].numberOfGears);
        EXPECT_EQ(p->_vehicleSettings.vehicleMass, CarContent::Cars()[i].vehicleMass);
        world.Destroy(car);
        Frames(1);
    }
}

TEST_F(CarTemplatesTest, CatalogueStaysWithinTheRecordsRangesAndBossCarsAreStronger) {
    // Car 0 races on the record defaults.
    const CarSettings& stock = CarContent::Cars()[0];
    const EngineRecord defaults;
    EXPECT_FLOAT_EQ(stock.engineTorque, defaults.engineTorque);
    EXPECT_EQ(stock.maxVelocityKMh, defaults.maxVelocityKMh);
    EXPECT_EQ(stock.vehicleMass, VehicleAdjustmentClassFree2{}.vehicleMass);
    EXPECT_FLOAT_EQ(stock.firstGearTorqueAdjustment, defaults.manualAdjustmentOfTorques[0]);

    float strongestShopCar = 0;
    float weakestBossCar = 1e9f;
    std::set<std::tuple<float, float, float>> colours;
    for (int i = 0; i < 12; ++i) {
        const CarSettings& s = CarContent::Cars()[i];
        EXPECT_GE(s.wheelRadius, 0.34f) << i;
        EXPECT_LE(s.wheelRadius, 0.42f) << i;
        EXPECT_GE(s.engineTorque, 3.0f) << i;
        EXPECT_LE(s.engineTorque, 4.5f) << i;
        EXPECT_GE(s.vehicleMass, 1800) << i;
        EXPECT_LE(s.vehicleMass, 2200) << i;
        // A car's top speed must not end the pull before its top gear's band does.
        EXPECT_GE(s.maxVelocityKMh, 250) << i;
        colours.insert({s.look.bodyColor.r, s.look.bodyColor.g, s.look.bodyColor.b});
        if (i < 6)
            strongestShopCar = std::max(strongestShopCar, s.engineTorque);
        else
            weakestBossCar = std::min(weakestBossCar, s.engineTorque);
    }
    EXPECT_GT(weakestBossCar, strongestShopCar);
    EXPECT_EQ(colours.size(), 12u) << "every car has its own colour";
}

// Every car bought or won must be faster than the one before it: the wheel pushes the car
// with torque / radius and the car answers with its mass, so that ratio climbs car by car (at
// about 1 % more, a car raced no faster than the one before it at level 10).
TEST_F(CarTemplatesTest, EachCarPullsAtLeastTwoPercentHarderThanTheOneBefore) {
    const auto pull = [](const CarSettings& car) {
        return car.engineTorque / (car.wheelRadius * static_cast<float>(car.vehicleMass));
    };
    const auto& cars = CarContent::Cars();
    for (size_t i = 1; i < cars.size(); ++i) EXPECT_GT(pull(cars[i]), 1.02f * pull(cars[i - 1])) << "car " << i;
}

// The wheel-spin cap is a rev limiter for a wheel that has broken loose; if it cut in below the
// top gear's red line of a fully upgraded engine it would be the car's real top speed, and the
// last gearbox steps would buy nothing.
TEST_F(CarTemplatesTest, SpinCapLiesAboveTheTopGearsRedLineOfAFullEngine) {
    constexpr int kFullEngine = 20;
    constexpr int kTopGear = 8;
    constexpr float kRpmMetresToKmh = 2.0f * std::numbers::pi_v<float> / 60.0f * EngineModel::kMsToKmh;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(CarTemplateName(i));
        const CarSettings& car = CarContent::Cars()[i];
        EngineRecord record;
        record.numberOfGears = car.numberOfGears;
        EngineModel::BuildCurveAndLimits(record, EngineModel::CurveStretch(kFullEngine, 0));
        const float redLineKmh = record.maxVelocityGears[kTopGear - 1] * record.speedOfGear;
        const float capKmh = record.speedOfGear * static_cast<float>(record.numberOfGears) * 50.0f * kRpmMetresToKmh;
        EXPECT_GT(capKmh, redLineKmh);
    }
}

TEST_F(CarTemplatesTest, EveryCarSettlesLevelOnItsSprings) {
    std::vector<Player*> players;
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* car =
            world.Instantiate(CarTemplateName(i), {i * 6.0f - 33.0f, 0, 0}, glm::quat(1, 0, 0, 0));
        players.push_back(car->transform().GetChild(0)->gameObject().GetComponent<Player>());
    }
    Seconds(3.0f);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(CarTemplateName(i));
        Player* p = players[i];
        for (const auto& w : p->wheelPhysicsList) EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(p->transform().Position().y, CarBody::RestHeight(CarContent::Cars()[i]), 0.03f);
        EXPECT_LT(glm::length(p->carBody->Velocity()), 0.05f);
        const glm::quat q = p->transform().Rotation();
        EXPECT_LT(std::fabs(q.x), 0.01f);
        EXPECT_LT(std::fabs(q.z), 0.01f);
        // The floor clears the road.
        EXPECT_GT(p->transform().Position().y - CarContent::Cars()[i].look.bodySize.y * 0.5f, 0.15f);
    }
}

}  // namespace
}  // namespace game
