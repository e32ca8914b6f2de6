#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Input.h"
#include "engine/storage/MemoryStore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UiSystem.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/publisher/MemoryAnalyticsSink.h"
#include "game/publisher/Oskalo.h"
#include "game/publisher/RemoteConfig.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/track/CameraController.h"
#include "game/race/GameState.h"
#include "game/track/LevelManager.h"
#include "game/track/MapTemplates.h"
#include "game/ui/HUD.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/PreRaceScreen.h"
#include "game/ui/RaceReadouts.h"
#include "game/ui/ResultCard.h"
#include "game/vehicle/CarTemplates.h"
#include "game/vehicle/FinishXlines.h"
#include "game/vehicle/Player.h"
#include "tests/support/RegisterChecks.h"

namespace game::test {

// A short drag strip as one registered scene, so a reload is a real reload: flat ground, the
// player's car at the origin, a finish trigger 40 m on and five prize lines past it, the HUD
// and a level manager that never starts (it only carries the finishing order). Headless: a
// portrait screen, tweens, silent sound, an in-memory profile and recorded analytics.
class FinishScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kSceneIndex = 1;
    static constexpr float kFinishZ = 40.0f;

    struct Line {
        float afterFinish;
        int carpanMiktari;
    };
    std::vector<Line> lines{{25.0f, 1}, {50.0f, 2}, {75.0f, 3}, {100.0f, 4}, {125.0f, 5}};

    void SetUp() override {
        world = std::make_unique<engine::World>();
        TheProfile().UseStore(&store);
        TheSession().analytics.UseSink(&events);
        TheProfile().SetVibration(1);
        input = &world->AddSubsystem<engine::Input>();
        input->SetScreenSize(540, 1170);
        engine::PhysicsWorld::Of(*world);
        world->AddSubsystem<engine::TweenRunner>();
        world->AddSubsystem<engine::UiSystem>(*world);
        world->AddSubsystem<engine::AudioDevice>(
            engine::AudioDevice::Settings{engine::AudioDevice::Output::Silent, {}});
        RegisterCarTemplates(*world);
        HudBuilder::RegisterTemplates(*world);
        world->Scenes().Register(kSceneIndex, "Strip", [this](engine::World& w) { Build(w); });
    }
    void TearDown() override {
        ExpectOnlyRegisteredEventsAndReads(events, TheSession().tuning);
        world.reset();
    }

    GameSession& TheSession() { return Session(*world); }
    Profile& TheProfile() { return Session(*world).profile; }
    RaceContext& TheRace() { return Race(*world); }

    // Loads the strip and lets the car settle on its wheels.
    void Load() {
        world->LoadSceneNow(kSceneIndex);
        RunSeconds(0.5f);
        ASSERT_NE(TheRace().player.Get(), nullptr);
    }

    // The race is on and the car rolls at `kmh` along the strip, in neutral.
    void Launch(float kmh) {
        TheRace().state = GameState::Normal;
        car().carBody->SetVelocity({0.0f, 0.0f, kmh / 3.6f});
    }
    // An opponent crossed the line first.
    void RivalFinished() { level().finishSiralamasi.push_back("Rival"); }

    // Frames until `done` holds, at most `limit` seconds; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world->Tick(kFrame);
    }
    void RunSeconds(float s) { Frame(static_cast<int>(std::lround(s / kFrame))); }
    void Tap(glm::vec2 point) {
        input->PointerDown(point);
        input->PointerUp(point);
        Frame();
    }

    Player& car() { return *TheRace().player.Get(); }
    engine::Camera& camera() { return *engine::Camera::Main(*world); }
    CameraController& chase() { return *camera().GetComponent<CameraController>(); }
    HUD& hud() { return *TheRace().hud.Get(); }
    LevelManager& level() { return *TheRace().levelManager.Get(); }
    engine::GameObject& finish() { return *finish_; }
    FinishXlines& prizeLine(size_t i) { return *prizeLines_.at(i); }
    [[nodiscard]] size_t PrizeLineCount() const { return prizeLines_.size(); }
    int EventsNamed(const std::string& name) const {
        int n = 0;
        for (const AnalyticsEvent& e : events.Events()) n += e.name == name ? 1 : 0;
        return n;
    }
    const AnalyticsEvent* LastEvent(const std::string& name) const {
        const AnalyticsEvent* found = nullptr;
        for (const AnalyticsEvent& e : events.Events()) found = e.name == name ? &e : found;
        return found;
    }
    int Loads() const { return world->Scenes().LoadCount(); }
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->ActiveInHierarchy(); }

    engine::MemoryStore store;
    MemoryAnalyticsSink events;
    std::unique_ptr<engine::World> world;
    engine::Input* input = nullptr;

private:
    static engine::GameObject* Trigger(engine::World& w, const std::string& name, const std::string& tag, float z) {
        engine::GameObject* line = w.CreateObject(name);
        line->SetTag(tag);
        line->transform().SetPosition({MapTemplates::kRoadCenterX, 0.0f, z});
        auto* box = line->AddComponent<engine::BoxCollider>();
        box->SetSize({MapTemplates::kRoadWidth, MapTemplates::kLineHeight, MapTemplates::kLineDepth});
        box->SetCenter({0.0f, MapTemplates::kLineHeight * 0.5f, 0.0f});
        box->SetIsTrigger(true);
        return line;
    }

    void Build(engine::World& w) {
        w.CreateObject("Road")->AddComponent<engine::PlaneCollider>();
        HUD& display = HudBuilder::Build(w);
        // Never started: a level manager's start would build a map and a car of its own.
        engine::GameObject* holder = w.CreateObject("LevelManager");
        holder->SetActive(false);
        auto* manager = holder->AddComponent<LevelManager>();
        manager->JoinRace();
        // As the race scene hands them over.
        manager->rankingPanelPoses = display.Result()->rankingRows;

        finish_ = Trigger(w, "FinishLine", "Finish", kFinishZ);
        FinishXlines::DressFinishLine(*finish_, MapTemplates::kRoadWidth);
        prizeLines_.clear();
        for (const Line& l : lines) {
            engine::GameObject* line = Trigger(w, "PrizeLine x" + std::to_string(l.carpanMiktari), FinishXlines::kTag,
                                               kFinishZ + l.afterFinish);
            prizeLines_.push_back(&FinishXlines::Attach(*line, l.carpanMiktari, MapTemplates::kRoadWidth));
        }
        engine::GameObject* body = &w.Instantiate(CarTemplateName(0))->transform().GetChild(0)->gameObject();

        // The chase camera on the main camera, following the car, with the scene's sun.
        engine::GameObject* sun = w.CreateObject("Directional Light");
        sun->AddComponent<engine::Light>();
        engine::GameObject* eye = w.CreateObject("Main Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->AddComponent<engine::Camera>()->fieldOfView = 60.0f;
        auto* chase = eye->AddComponent<CameraController>();
        chase->directionalLight = sun;
        chase->objectToFollow = body;
    }

    engine::GameObject* finish_ = nullptr;
    std::vector<FinishXlines*> prizeLines_;
};

}  // namespace game::test
