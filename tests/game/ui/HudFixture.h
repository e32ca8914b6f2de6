#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/storage/MemoryStore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/controls/ShiftPatternBuilder.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/publisher/MemoryAnalyticsSink.h"
#include "game/publisher/Oskalo.h"
#include "game/publisher/RemoteConfig.h"
#include "game/race/GameState.h"
#include "game/track/LevelManager.h"
#include "game/ui/HUD.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/PreRaceScreen.h"
#include "game/ui/RaceReadouts.h"
#include "game/ui/ResultCard.h"
#include "tests/support/RegisterChecks.h"

namespace game::test {

// A headless race scene with nothing but the heads-up display: a portrait phone screen, the
// UI, tweens, a silent sound card, an in-memory profile and a recorded analytics sink. The
// profile is set before the HUD is built; the first frame runs its start. All of it is the
// world's: a fresh world is a fresh race and session.
class HudFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        world = std::make_unique<engine::World>();
        TheProfile().UseStore(&store);
        TheSession().analytics.UseSink(&events);
        input = &world->AddSubsystem<engine::Input>();
        input->SetScreenSize(540, 1170);
        ui = &world->AddSubsystem<engine::UiSystem>(*world);
        world->AddSubsystem<engine::TweenRunner>();
        world->AddSubsystem<engine::AudioDevice>(
            engine::AudioDevice::Settings{engine::AudioDevice::Output::Silent, {}});
    }
    void TearDown() override {
        ExpectOnlyRegisteredEventsAndReads(events, TheSession().tuning);
        world.reset();
    }

    GameSession& TheSession() { return Session(*world); }
    Profile& TheProfile() { return Session(*world).profile; }
    RaceContext& TheRace() { return Race(*world); }

    // Builds the display and its shift patterns for `level`; `beforeStart` may replace pieces.
    template <class Fn>
    HUD& StartScene(int level, Fn&& beforeStart) {
        TheProfile().SetLevel(level);
        HUD& built = HudBuilder::Build(*world);
        // As the race scene does.
        HudBuilder::BuildShiftPanels(*world, *built.Readouts(), &built.Readouts()->gearPanelHolder->transform());
        beforeStart(built);
        Frame();
        return built;
    }
    HUD& StartScene(int level) {
        return StartScene(level, [](HUD&) {});
    }

    // A stand-in for a panel another screen builds, under the HUD canvas.
    engine::GameObject* Panel(HUD& hud, const std::string& name) {
        engine::GameObject* o = world->CreateObject(name, &hud.transform());
        o->AddComponent<engine::RectTransform>();
        return o;
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(kFrame);
    }
    void RunSeconds(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }
    void Tap(glm::vec2 point) {
        input->PointerDown(point);
        input->PointerUp(point);
        Frame();
    }
    void TapToPlay(HUD& hud) {
        const auto point = hud.PreRace()->TapToPlayScreenPoint();
        ASSERT_TRUE(point.has_value()) << "the tap-to-play area is not showing";
        Tap(*point);
    }
    int EventsNamed(const std::string& name) const {
        int n = 0;
        for (const AnalyticsEvent& e : events.Events()) n += e.name == name ? 1 : 0;
        return n;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->ActiveInHierarchy(); }

    engine::MemoryStore store;
    MemoryAnalyticsSink events;
    std::unique_ptr<engine::World> world;
    engine::Input* input = nullptr;
    engine::UiSystem* ui = nullptr;
};

}  // namespace game::test
