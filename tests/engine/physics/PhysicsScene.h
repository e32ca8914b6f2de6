/*
 * Gives the physics tests a World with a PhysicsWorld, a ground plane and helpers that build boxes
 * and advance time. A test builds its objects, then calls Step or Run, and a ContactRecorder on an
 * object collects the enter events those ticks raise.
 */
#pragma once

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "demo/BoxCar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine::testing {

using demo::BoxCarRestHeight;
using demo::BoxCarSettings;
using demo::BoxCarWheels;
using demo::BuildBoxCar;

// Counts the enter events its object receives.
class ContactRecorder : public Component {
public:
    // Keeps only the address, so an entry must not be dereferenced once its collider has been
    // destroyed.
    void OnTriggerEnter(Collider& other) override { triggerOthers.push_back(&other); }
    void OnCollisionEnter(const Collision& collision) override { collisions.push_back(collision); }

    std::vector<Collider*> triggerOthers;
    std::vector<Collision> collisions;
};

// A headless world with physics and a flat road at y = 0, stepped one fixed step (0.02 s)
// per frame.
class PhysicsScene : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsScene() : physics(world.AddSubsystem<PhysicsWorld>(world)) {
        ground = world.CreateObject("Ground");
        ground->AddComponent<PlaneCollider>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
    // Rounds because a float quotient can land just under a whole number, and a bare cast would
    // then lose a step. 0.5 s gives 25 steps.
    void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / kStep))); }

    // A dynamic box of `size` (m) and `mass` (kg).
    Rigidbody* MakeBox(const char* name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f),
                       float mass = 1.0f) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>()->SetSize(size);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(mass);
        return body;
    }

    // Adds no Rigidbody, which is what makes the box static.
    GameObject* MakeStaticBox(const char* name, const glm::vec3& position, const glm::vec3& size,
                              bool trigger = false) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }

    // Must stay declared before physics: members are initialized in declaration order, and the
    // initializer of physics calls AddSubsystem on this world.
    World world;
    PhysicsWorld& physics;
    GameObject* ground = nullptr;
};

}  // namespace engine::testing
