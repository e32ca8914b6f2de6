/*
 * Checks whole-world properties of the physics step: repeatable results, no heap allocation, and
 * the order of work within a step. The first two tests share one crowded scene, built afresh in a
 * world of their own, and both also require enter events, so an idle scene cannot pass. The
 * remaining tests use the small fixture scene and look at one rule each.
 */
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "tests/support/AllocationCounter.h"

namespace engine::testing {
namespace {

// Counts enters without storing them (storing would allocate).
class EnterCounter : public Component {
public:
    // Triggers and collisions add to the same total.
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnCollisionEnter(const Collision&) override { ++enters; }
    int enters = 0;
};

// Four cars under launch torque, a box stack, a trigger across the road.
void BuildBusyScene(World& world) {
    world.CreateObject("Ground")->AddComponent<PlaneCollider>();
    for (int i = 0; i < 4; ++i) {
        BoxCarSettings s;
        s.name = "car" + std::to_string(i);
        // Cars stand 4 m apart, each starting 0.3 m higher than the one before, so they land at
        // different times.
        s.position = {4.0f * static_cast<float>(i), BoxCarRestHeight(s) + 0.3f * static_cast<float>(i), 0};
        GameObject* car = BuildBoxCar(world, s);
        car->AddComponent<EnterCounter>();
        auto wheels = BoxCarWheels(*car);
        // Set through one wheel, the sub-steps apply to the whole car.
        wheels[0]->ConfigureVehicleSubsteps(1000.0f, 20, 20);
        // Gives 2376, 1876 and 1376 N·m a wheel; the fourth car gets none.
        for (WheelCollider* w : wheels) w->SetMotorTorque(i == 3 ? 0.0f : 2376.0f - 500.0f * static_cast<float>(i));
        // Interpolation lets the shown transform differ from the simulated pose, which is why
        // Snapshot records both.
        car->GetComponent<Rigidbody>()->SetInterpolation(RigidbodyInterpolation::Interpolate);
        car->GetComponent<Rigidbody>()->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject* o = world.CreateObject("crate" + std::to_string(i));
        // The crates start 0.1 m clear of the road and of each other, each shifted 0.1 m along z,
        // so their contacts form during the run.
        o->transform().SetPosition({-5.0f, 0.6f + 1.1f * static_cast<float>(i), 3.0f + 0.1f * static_cast<float>(i)});
        o->AddComponent<BoxCollider>();
        o->AddComponent<Rigidbody>()->SetMass(50.0f);
        o->AddComponent<EnterCounter>();
    }
    GameObject* line = world.CreateObject("line");
    // Spans x from -20 to 20 and y from 0 to 3, so it covers the lanes of all four cars.
    line->transform().SetPosition({0, 1.5f, 20});
    auto* box = line->AddComponent<BoxCollider>();
    box->SetSize({40, 3, 1});
    box->SetIsTrigger(true);
    line->AddComponent<EnterCounter>();
}

// Writes ten floats per body, then one rpm per wheel. Runs are compared index by index, so both
// must list their objects in the same order.
std::vector<float> Snapshot(const World& world) {
    std::vector<float> out;
    for (Rigidbody* body : world.FindObjectsOfType<Rigidbody>()) {
        const glm::vec3 p = body->Position();
        const glm::quat q = body->Rotation();
        const glm::vec3 shown = body->transform().Position();
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, shown.x, shown.y, shown.z});
    }
    for (WheelCollider* w : world.FindObjectsOfType<WheelCollider>()) out.push_back(w->rpm());
    return out;
}

TEST(PhysicsWorldDeterminism, TheSameSceneSteppedTwiceGivesBitIdenticalPoses) {
    std::vector<float> runs[2];
    int enters[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        // Scoped to the loop body, so the second run starts with nothing left of the first.
        World world;
        world.AddSubsystem<PhysicsWorld>(world);
        BuildBusyScene(world);
        world.RunFrames(300, 1.0f / 60.0f);  // 5 s, frames and physics steps interleaved
        runs[run] = Snapshot(world);
        for (EnterCounter* c : world.FindObjectsOfType<EnterCounter>()) enters[run] += c->enters;
    }
    // Has to stop the test on a mismatch, as the loop below indexes both vectors by the first
    // one's size.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    ASSERT_FALSE(runs[0].empty());
    // Compared exactly, without a tolerance; a NaN fails too, since it never equals itself.
    for (size_t i = 0; i < runs[0].size(); ++i) EXPECT_EQ(runs[0][i], runs[1][i]) << "value " << i;
    EXPECT_EQ(enters[0], enters[1]);
    EXPECT_GT(enters[0], 0);
}

TEST(PhysicsWorldAllocation, AStepOfARunningSceneAllocatesNothing) {
    World world;
    PhysicsWorld& physics = world.AddSubsystem<PhysicsWorld>(world);
    BuildBusyScene(world);
    world.RunFrames(25, 0.02f);  // settle: shapes built, contacts cached
    ::test::AllocationCounter::Start();
    // Calls the physics step directly, so the count covers the step and its callbacks but not the
    // world's frame loop.
    for (int i = 0; i < 150; ++i) physics.FixedStep(0.02f);  // the cars cross the trigger line
    EXPECT_EQ(::test::AllocationCounter::Stop(), 0);
    int enters = 0;
    for (EnterCounter* c : world.FindObjectsOfType<EnterCounter>()) enters += c->enters;
    EXPECT_GT(enters, 0);
}

class PhysicsWorldTest : public PhysicsScene {};

// Pushes its body in FixedUpdate, the way game code does.
class Pusher : public Component {
public:
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce({0, 0, 10.0f}, ForceMode::Acceleration); }
};

TEST_F(PhysicsWorldTest, ForcesAddedInFixedUpdateActInThatStep) {
    Rigidbody* body = MakeBox("pushed", {0, 5, 0});
    body->SetUseGravity(false);
    body->gameObject().AddComponent<Pusher>();
    Step(3);
    // Three steps of 10 m/s² over 0.02 s give 0.6 m/s; a force that waited for the following step
    // would give 0.4.
    EXPECT_NEAR(body->Velocity().z, 3 * 10.0f * kStep, 1e-5f);
}

TEST_F(PhysicsWorldTest, ComponentsFindOrCreateTheWorldsPhysics) {
    World bare;
    GameObject* o = bare.CreateObject("box");
    // Adding a collider is enough to create the subsystem in a world that was given none.
    o->AddComponent<BoxCollider>();
    PhysicsWorld* created = bare.GetSubsystem<PhysicsWorld>();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(&PhysicsWorld::Of(bare), created);
    // The lookup is per world: the fixture's own physics is still the one found for its world.
    EXPECT_EQ(&PhysicsWorld::Of(world), &physics);
}

TEST_F(PhysicsWorldTest, WheelsFollowATeleportedCarWithinTheSameStep) {
    BoxCarSettings s;
    s.position = {0, BoxCarRestHeight(s), 0};
    GameObject* car = BuildBoxCar(world, s);
    Run(0.5f);
    // Onto a raised platform: the wheels must sense it from the new pose, not the old one.
    MakeStaticBox("platform", {50, 0.5f, 0}, {10, 1, 10});
    car->transform().SetPosition({50, 1.0f + BoxCarRestHeight(s), 0});
    Step();
    for (WheelCollider* w : BoxCarWheels(*car)) {
        EXPECT_TRUE(w->isGrounded());
        // At rest each spring carries a quarter of the weight: 19620 N over four springs of 35000
        // N/m is about 0.14 m.
        EXPECT_NEAR(w->Compression(), 2000.0f * 9.81f / (4.0f * s.spring), 0.02f);
    }
}

}  // namespace
}  // namespace engine::testing
