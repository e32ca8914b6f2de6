#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "game/profile/AudioClipName.h"
#include "game/session/GameAudioSource.h"
#include "game/track/StartLights.h"
#include "game/track/TLight.h"
#include "game/vehicle/Player.h"
#include "tests/game/ui/HudFixture.h"

namespace game::test {
namespace {

// The lights as the HUD builds them, with a sound-effect source whose countdown clip rings far
// longer than the sequence, so every beep is still playing when the test counts them.
class StartLightsTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        world->Assets().Add<engine::AudioClip>(std::string(ResourceNameOf(AudioClipName::TrafficSound)),
                                               engine::ClipSynth::Beep(440.0f, 10.0f));
        world->CreateObject("GameAudioSource")->AddComponent<GameAudioSource>();
        TheProfile().SetSoundLevel(1);
        TheProfile().SetUsername("Ada");  // no name prompt over the tap area at level 3
    }

    int Beeps() { return TheSession().gameAudioSource->audioSource->OneShotsPlaying(); }
    static StartLights& Lights(HUD& hud) { return *hud.Readouts()->trafficLight->GetComponent<StartLights>(); }
};

TEST_F(StartLightsTest, RedAmberGreenOneSecondApartThenTheRaceStarts) {
    HUD& hud = StartScene(2);
    TapToPlay(hud);
    StartLights& lights = Lights(hud);
    ASSERT_TRUE(Shown(hud.Readouts()->trafficLight));
    EXPECT_EQ(lights.LitLamp(), 0);
    EXPECT_EQ(lights.lamps[0]->color, lights.litColors[0]);
    EXPECT_EQ(lights.lamps[1]->color, lights.unlitColor);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(TheRace().state, GameState::BeforeStart);

    RunSeconds(0.95f);
    EXPECT_EQ(lights.LitLamp(), 0);
    RunSeconds(0.1f);
    EXPECT_EQ(lights.LitLamp(), 1);
    EXPECT_EQ(lights.lamps[0]->color, lights.unlitColor);
    EXPECT_EQ(lights.lamps[1]->color, lights.litColors[1]);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(TheRace().state, GameState::BeforeStart);

    RunSeconds(0.9f);
    EXPECT_EQ(TheRace().state, GameState::BeforeStart);
    RunSeconds(0.1f);
    EXPECT_EQ(lights.LitLamp(), 2);
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(TheRace().state, GameState::Normal);
    // The race is on and green is still up: it is drawn for a moment, then the lights go.
    engine::GameObject* housing = hud.Readouts()->trafficLight.Get();
    EXPECT_TRUE(housing->ActiveInHierarchy());
    EXPECT_EQ(lights.lamps[2]->color, lights.litColors[2]);
    RunSeconds(lights.greenSeconds - 0.15f);  // green came on up to 0.1 s ago
    EXPECT_TRUE(housing->ActiveInHierarchy());
    RunSeconds(0.2f);
    EXPECT_FALSE(housing->ActiveInHierarchy());

    // Green came once: nothing starts the race again.
    TheRace().state = GameState::BeforeStart;
    RunSeconds(3.0f);
    EXPECT_EQ(TheRace().state, GameState::BeforeStart);
    EXPECT_EQ(Beeps(), 3);
}

TEST_F(StartLightsTest, BeepsPlaySilentlyWithTheSoundOff) {
    TheProfile().SetSoundLevel(0);
    HUD& hud = StartScene(3);
    TapToPlay(hud);
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(StartLightsTest, HidingTheLightsStopsThemAndShowingThemStartsOver) {
    HUD& hud = StartScene(2);
    TapToPlay(hud);
    RunSeconds(1.5f);
    hud.Readouts()->trafficLight->SetActive(false);
    RunSeconds(3.0f);
    EXPECT_EQ(TheRace().state, GameState::BeforeStart);

    hud.PreRace()->CountDownForStart();
    EXPECT_EQ(Lights(hud).LitLamp(), 0);
    RunSeconds(1.9f);
    EXPECT_EQ(TheRace().state, GameState::BeforeStart);
    RunSeconds(0.15f);
    EXPECT_EQ(TheRace().state, GameState::Normal);
}

// CallHUD on its own, with stand-ins for the car's name label and the retry button.
class CallHudTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Never woken: the car's own rules stay out of this test.
        engine::GameObject* car = world->CreateObject("Car");
        car->SetActive(false);
        player = car->AddComponent<Player>();
        label = world->CreateObject("NameCanvas");
        label->SetActive(false);
        player->nameCanvas = label;
        TheRace().player = player;
        TheProfile().SetUsername("Ada");  // no name prompt over the tap area at level 3
    }
    void TearDown() override {
        TheRace().player = nullptr;
        HudFixture::TearDown();
    }

    Player* player = nullptr;
    engine::GameObject* label = nullptr;
};

TEST_F(CallHudTest, GreenStartsTheRaceShowsTheLabelTheRetryButtonAndTheStartCheck) {
    struct Case {
        int level;
        int driveMode;
        bool retry;
        bool startCheck;
    };
    // The start check only from level 5, and only on the layouts with a neutral gate.
    const Case cases[] = {
        {1, 1, false, false}, {2, 1, true, false}, {4, 0, true, false}, {5, 1, true, true},
        {5, 0, true, true},   {5, 2, true, false}, {7, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " mode " + std::to_string(c.driveMode));
        TheRace().state = GameState::BeforeStart;
        label->SetActive(false);
        player->StopStartCheck();
        HUD& hud = StartScene(c.level);
        TheProfile().SetDriveMode(c.driveMode);
        engine::GameObject& lights = *hud.Readouts()->trafficLight;
        lights.SetActive(true);
        lights.GetComponent<TLight>()->CallHUD();
        EXPECT_EQ(TheRace().state, GameState::Normal);
        EXPECT_TRUE(label->ActiveSelf());
        EXPECT_EQ(Shown(hud.Readouts()->retryButton), c.retry);
        // The start check is the only routine of a car that was never woken.
        EXPECT_EQ(world->Routines().CountOwnedBy(*player), c.startCheck ? 1 : 0);
        EXPECT_FALSE(lights.ActiveSelf());
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(CallHudTest, TheNameLabelHidesAtTheTapAndComesBackAtGreen) {
    label->SetActive(true);
    HUD& hud = StartScene(3);
    TapToPlay(hud);
    EXPECT_FALSE(label->ActiveSelf());
    RunSeconds(2.1f);
    EXPECT_EQ(TheRace().state, GameState::Normal);
    EXPECT_TRUE(label->ActiveSelf());
}

TEST_F(CallHudTest, WithoutAHudOrACarGreenStillStartsTheRace) {
    TheRace().player = nullptr;
    TheProfile().SetLevel(6);
    engine::GameObject* lights = world->CreateObject("Lights");
    auto* light = lights->AddComponent<TLight>();
    light->CallHUD();
    EXPECT_EQ(TheRace().state, GameState::Normal);
    EXPECT_FALSE(lights->ActiveSelf());
}

}  // namespace
}  // namespace game::test
