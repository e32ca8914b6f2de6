#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/MemoryStore.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/publisher/RemoteConfig.h"
#include "game/track/Enemy.h"
#include "game/race/GameState.h"
#include "game/track/LevelContent.h"
#include "game/track/LevelManager.h"
#include "game/track/MapOpponents.h"
#include "game/track/MapTemplates.h"
#include "game/ui/HUD.h"
#include "game/ui/HudBuilder.h"
#include "game/vehicle/CarTemplates.h"
#include "game/track/EnemyTemplates.h"

namespace game::testing {

// A race scene as the game assembles it, minus cameras and controls: the shipped cars, opponents
// and maps (with the map hook that spawns the opponents), the HUD, and a level manager started on
// the chosen level. Fresh in-memory profile and default tuning.
class OpponentScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ~OpponentScene() override { world.reset(); }

    GameSession& TheSession() { return Session(*world); }
    Profile& TheProfile() { return Session(*world).profile; }
    RaceContext& TheRace() { return Race(*world); }

    // Starts `level` in a fresh world; the tuning the test set so far carries over.
    LevelManager& StartLevel(int level) {
        const auto tuning = TheSession().tuning.Variables();
        world.reset();
        world = std::make_unique<engine::World>();
        for (const auto& [key, value] : tuning) TheSession().tuning.Set(key, value);
        TheProfile().UseStore(&store);
        engine::PhysicsWorld::Of(*world);
        RegisterCarTemplates(*world);
        RegisterEnemyTemplates(*world);
        MapTemplateHooks hooks;
        hooks.onMapBuilt = MapOpponents::Attach;
        MapTemplates::Register(world->Assets(), LevelContent::Maps(), hooks);
        HudBuilder::Build(*world);
        TheProfile().SetLevel(level);
        manager = world->CreateObject("LevelManager")->AddComponent<LevelManager>();
        Frames(2);
        return *manager;
    }

    std::vector<Enemy*> Opponents() const {
        std::vector<Enemy*> out;
        for (const auto& car : manager->enemyInScene) {
            if (!car) continue;
            out.push_back(car->transform().GetChild(0)->gameObject().GetComponent<Enemy>());
        }
        return out;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    engine::MemoryStore store;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    LevelManager* manager = nullptr;
};

}  // namespace game::testing
