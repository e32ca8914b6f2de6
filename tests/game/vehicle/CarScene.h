#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/MemoryStore.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/publisher/RemoteConfig.h"
#include "game/race/GameState.h"
#include "game/track/LevelManager.h"
#include "game/vehicle/CarTemplates.h"
#include "game/vehicle/Player.h"

namespace game::testing {

// A headless race scene with one player car on flat ground (the track runs along +z): a fresh in-memory
// profile, tuning at its defaults, the race state BeforeStart, frames of 1/60 s. All of it is the
// world's, so nothing needs resetting afterwards.
class CarScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    CarScene() {
        TheProfile().UseStore(&store);
        engine::PhysicsWorld::Of(world);
        RegisterCarTemplates(world);
        engine::GameObject* road = world.CreateObject("Road");
        road->AddComponent<engine::PlaneCollider>();
    }
    GameSession& TheSession() { return Session(world); }
    Profile& TheProfile() { return Session(world).profile; }
    RaceContext& TheRace() { return Race(world); }

    // Instantiates car `index` at the origin and runs its start.
    Player* SpawnCar(int index = 0) {
        root = world.Instantiate(CarTemplateName(index));
        player = root->transform().GetChild(0)->gameObject().GetComponent<Player>();
        world.Tick(kFrame);
        return player;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

    engine::MemoryStore store;
    engine::World world;
    engine::GameObject* root = nullptr;
    Player* player = nullptr;
};

}  // namespace game::testing
