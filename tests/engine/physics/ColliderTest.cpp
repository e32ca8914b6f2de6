/*
 * Checks which contacts the physics step reports, to which objects and how often, and what they do
 * to the bodies' motion. The tests place objects with the PhysicsScene helpers, attach
 * ContactRecorders, advance time with Step or Run, then read the recorded lists and the final
 * poses. The lists are never emptied, so a second entry shows as a size of 2.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PhysicsScene.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {
namespace {

class ColliderTest : public PhysicsScene {};

TEST_F(ColliderTest, CollisionEnterOncePerContactStart) {
    auto* groundEvents = ground->AddComponent<ContactRecorder>();
    Rigidbody* box = MakeBox("box", {0, 2, 0}, glm::vec3(1.0f), 5.0f);
    auto* boxEvents = box->gameObject().AddComponent<ContactRecorder>();
    Run(2.0f);  // falls, lands, rests
    // The box goes on resting on the road, so a size of 1 shows that a lasting contact is not
    // reported again. ASSERT also ends the test before element 0 of an empty list could be read.
    ASSERT_EQ(boxEvents->collisions.size(), 1u);
    ASSERT_EQ(groundEvents->collisions.size(), 1u);
    EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);

    // This refers into the recorder's vector, so it must not be read after a later Run, when a new
    // collision may have reallocated the storage.
    const Collision& seenByBox = boxEvents->collisions[0];
    EXPECT_EQ(seenByBox.collider, ground->GetComponent<PlaneCollider>());
    // The ground has a collider but no Rigidbody, so the box sees a null body.
    EXPECT_EQ(seenByBox.rigidbody, nullptr);
    EXPECT_NEAR(seenByBox.normal.y, 1.0f, 1e-3f);    // pushes the box up
    EXPECT_LT(seenByBox.relativeVelocity.y, -3.0f);  // it came down at ~4.4 m/s
    EXPECT_NEAR(seenByBox.point.y, 0.0f, 0.1f);      // within the step's 9 cm of fall
    const Collision& seenByGround = groundEvents->collisions[0];
    EXPECT_EQ(seenByGround.rigidbody, box);
    // The same contact from the other side: the normal and the relative velocity both change sign.
    EXPECT_NEAR(seenByGround.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(seenByGround.relativeVelocity.y, -seenByBox.relativeVelocity.y, 1e-4f);

    // Lifted off and dropped again: a second contact start.
    box->transform().SetPosition({0, 1.5f, 0});
    Run(2.0f);
    EXPECT_EQ(boxEvents->collisions.size(), 2u);
    EXPECT_EQ(groundEvents->collisions.size(), 2u);
}

TEST_F(ColliderTest, ChildCollidersShapeTheBodyAndReportToBothObjects) {
    // A body whose only collider hangs 1 m below it on a child.
    GameObject* root = world.CreateObject("root");
    root->transform().SetPosition({0, 3, 0});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(2.0f);
    auto* rootEvents = root->AddComponent<ContactRecorder>();
    GameObject* foot = world.CreateObject("foot", &root->transform());
    foot->transform().SetLocalPosition({0, -1, 0});
    auto* footBox = foot->AddComponent<BoxCollider>();
    footBox->SetSize({1, 0.5f, 1});
    auto* footEvents = foot->AddComponent<ContactRecorder>();
    EXPECT_EQ(footBox->attachedRigidbody(), body);  // known before the first step places it
    Run(2.0f);
    EXPECT_EQ(footBox->attachedRigidbody(), body);
    // The foot's centre hangs 1 m below the root and its half height is 0.25 m, so the root comes
    // to rest at 1.25 m.
    EXPECT_NEAR(root->transform().Position().y, 1.25f, 0.02f);  // rests on its foot
    EXPECT_EQ(rootEvents->collisions.size(), 1u);
    EXPECT_EQ(footEvents->collisions.size(), 1u);
}

TEST_F(ColliderTest, TriggerReportsEachEntryOnceAndStopsNothing) {
    GameObject* gate = MakeStaticBox("gate", {0, 1, 10}, {6, 2, 0.5f}, true);
    auto* gateEvents = gate->AddComponent<ContactRecorder>();
    // At y = 1 without gravity the 1 m cube floats half a metre above the road, so no road contact
    // can get into its collision list.
    Rigidbody* runner = MakeBox("runner", {0, 1, 0}, glm::vec3(1.0f));
    runner->SetUseGravity(false);
    auto* runnerEvents = runner->gameObject().AddComponent<ContactRecorder>();
    runner->SetVelocity({0, 0, 5});
    Run(4.0f);  // through the gate and 10 m past it
    EXPECT_NEAR(runner->Velocity().z, 5.0f, 1e-4f);
    // The runner overlaps the gate from z = 9.25 to 10.75, which at 5 m/s lasts about 15 steps,
    // yet only the first of them is reported.
    ASSERT_EQ(runnerEvents->triggerOthers.size(), 1u);
    EXPECT_EQ(runnerEvents->triggerOthers[0], gate->GetComponent<BoxCollider>());
    ASSERT_EQ(gateEvents->triggerOthers.size(), 1u);
    EXPECT_EQ(gateEvents->triggerOthers[0], runner->gameObject().GetComponent<BoxCollider>());
    EXPECT_TRUE(runnerEvents->collisions.empty());

    runner->SetVelocity({0, 0, -5});
    Run(4.0f);  // back through it
    EXPECT_EQ(runnerEvents->triggerOthers.size(), 2u);
    EXPECT_EQ(gateEvents->triggerOthers.size(), 2u);
}

TEST_F(ColliderTest, TriggerRidingOnABodyMeetsStaticColliders) {
    MakeStaticBox("post", {0, 1, 8}, {1, 2, 1});
    Rigidbody* car = MakeBox("car", {0, 1, 0}, glm::vec3(1.0f));
    car->SetUseGravity(false);
    GameObject* sensor = world.CreateObject("sensor", &car->transform());
    sensor->transform().SetLocalPosition({0, 0, 2});
    auto* sensorBox = sensor->AddComponent<SphereCollider>();
    sensorBox->SetIsTrigger(true);
    auto* carEvents = car->gameObject().AddComponent<ContactRecorder>();
    car->SetVelocity({0, 0, 2});
    // After 3 s the car's front face is at 0.5 + 2 × 3 = 6.5 m, still short of the post's near
    // face at 7.5 m, so only the sensor can have met it.
    Run(3.0f);  // the sensor, 2 m ahead of the car, reaches the post at 2.5 s, the car would at 3.5 s
    EXPECT_EQ(sensorBox->attachedRigidbody(), car);
    // The sensor is a child, but its event reaches the recorder on the body's object.
    EXPECT_EQ(carEvents->triggerOthers.size(), 1u);
    EXPECT_TRUE(carEvents->collisions.empty());
    // It rode along without touching its own body.
    EXPECT_NEAR(car->Velocity().z, 2.0f, 1e-4f);
}

TEST_F(ColliderTest, StaticColliderMovedByGameCodeHitsABody) {
    // The wheel-chock case: a static block moved by its Transform runs into a resting body.
    Rigidbody* box = MakeBox("box", {0, 0.5f, 0}, glm::vec3(1.0f));
    Run(0.5f);
    GameObject* chock = MakeStaticBox("chock", {0, 0.5f, -3}, {1, 1, 1});
    auto* chockEvents = chock->AddComponent<ContactRecorder>();
    // The faces start 2 m apart and close by 0.1 m a step, so contact is due after about 20 steps;
    // the limit of 40 ends the loop if none is ever reported.
    for (int i = 0; i < 40 && chockEvents->collisions.empty(); ++i) {
        chock->transform().Translate({0, 0, 0.1f});
        Step();
    }
    ASSERT_EQ(chockEvents->collisions.size(), 1u);
    EXPECT_EQ(chockEvents->collisions[0].rigidbody, box);
}

TEST_F(ColliderTest, KinematicBodyCollidesWithNothingStaticButStillMeetsTriggers) {
    GameObject* wall = MakeStaticBox("wall", {0, 1, 5}, {4, 2, 0.5f});
    auto* wallEvents = wall->AddComponent<ContactRecorder>();
    GameObject* zone = MakeStaticBox("zone", {0, 1, 10}, {4, 2, 0.5f}, true);
    auto* zoneEvents = zone->AddComponent<ContactRecorder>();
    Rigidbody* mover = MakeBox("mover", {0, 1, 0});
    mover->SetIsKinematic(true);
    for (int i = 0; i < 60; ++i) {
        // A move of 0.25 m per step is less than the zone's 0.5 m depth, so the mover cannot skip
        // over it between two steps. The last target is 0.25 × 59 = 14.75 m.
        mover->MovePosition({0, 1, 0.25f * static_cast<float>(i)});
        Step();
    }
    EXPECT_NEAR(mover->Position().z, 14.75f, 1e-4f);  // driven through the wall
    EXPECT_TRUE(wallEvents->collisions.empty());
    EXPECT_EQ(zoneEvents->triggerOthers.size(), 1u);
}

TEST_F(ColliderTest, DisabledColliderLeavesAndReentersOnEnable) {
    GameObject* zone = MakeStaticBox("zone", {0, 1, 0}, {4, 4, 4}, true);
    auto* zoneBox = zone->GetComponent<BoxCollider>();
    auto* zoneEvents = zone->AddComponent<ContactRecorder>();
    Rigidbody* box = MakeBox("box", {0, 1, 0});
    box->SetUseGravity(false);
    Step(5);
    // The box was inside the zone from the start, and the first step counts that as an entry.
    EXPECT_EQ(zoneEvents->triggerOthers.size(), 1u);
    zoneBox->SetEnabled(false);
    Step(5);
    EXPECT_EQ(zoneEvents->triggerOthers.size(), 1u);
    zoneBox->SetEnabled(true);
    Step(5);
    // The box never moved; enabling the collider again makes the same overlap a new entry.
    EXPECT_EQ(zoneEvents->triggerOthers.size(), 2u);
}

TEST_F(ColliderTest, DestroyingABodyMidRunIsSafeAndSilent) {
    Rigidbody* a = MakeBox("a", {0, 0.5f, 0});
    auto* aEvents = a->gameObject().AddComponent<ContactRecorder>();
    MakeBox("b", {0, 3, 0});
    // By now b has fallen only about half a metre and is still well above a, so a is destroyed
    // before the two touch.
    Run(0.3f);
    world.Destroy(&a->gameObject());
    Run(1.0f);  // b falls where a was; nothing refers to a any more
    EXPECT_EQ(world.Find("a"), nullptr);
    // A height of 0.5 m means b rests on the road; on top of a it would be at 1.5 m.
    EXPECT_NEAR(world.Find("b")->transform().Position().y, 0.5f, 0.02f);
    (void)aEvents;
}

TEST_F(ColliderTest, RemovingTheRigidbodyLeavesItsCollidersStatic) {
    Rigidbody* body = MakeBox("box", {0, 5, 0});
    // Taken before the body is destroyed, since the object and its collider outlive the Rigidbody.
    GameObject& box = body->gameObject();
    Run(0.2f);
    world.Destroy(body);
    Run(1.0f);
    const float stoppedAt = box.transform().Position().y;
    // The box drops only about 0.2 m before its body goes. Falling for the full 1.2 s would have
    // brought it down to the road.
    EXPECT_GT(stoppedAt, 4.0f);
    EXPECT_EQ(box.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    Rigidbody* other = MakeBox("other", {0, stoppedAt + 2.0f, 0});
    Run(2.0f);
    // Two half heights of 0.5 m put the centres 1 m apart.
    EXPECT_NEAR(other->Position().y, stoppedAt + 1.0f, 0.02f);  // lands on the now static box
}

}  // namespace
}  // namespace engine::testing
