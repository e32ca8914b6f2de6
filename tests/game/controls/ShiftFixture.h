#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/storage/MemoryStore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/controls/DriveMode.h"
#include "game/controls/ShiftKnob.h"
#include "game/controls/ShiftPatternBuilder.h"
#include "game/controls/SmallCircle.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/publisher/MemoryAnalyticsSink.h"
#include "game/publisher/Oskalo.h"
#include "game/race/GameState.h"
#include "game/track/LevelManager.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/RaceReadouts.h"
#include "game/vehicle/Player.h"
#include "tests/support/RegisterChecks.h"

namespace game::test {

// Tweens end on their target up to the last bit of a float.
inline ::testing::AssertionResult SamePlace(glm::vec2 a, glm::vec2 b) {
    if (std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// A headless race layout without a race: the world with input, the UI (not drawn) and the tween
// runner; a canvas holding the eight shift panels and the swipe panel as the game builds them; a
// holder of the race readouts, inactive, that only keeps the panels; and the player's car, inactive, so that nothing but the lever
// writes its gear. The profile is in memory, analytics land in `sink`, buzzes in `buzzes`.
//
// Pointer helpers aim at the middle of a UI object's screen rectangle, as a finger would.
class ShiftFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::MemoryStore store;
    MemoryAnalyticsSink sink;
    engine::World world;
    engine::Input& input = world.AddSubsystem<engine::Input>();
    engine::UiSystem& ui = world.AddSubsystem<engine::UiSystem>(world);
    engine::TweenRunner& tweens = world.AddSubsystem<engine::TweenRunner>();
    engine::GameObject* canvas = nullptr;
    RaceReadouts* readouts = nullptr;
    Player* car = nullptr;
    ShiftKnob* knob = nullptr;
    engine::GameObject* panel = nullptr;
    std::vector<int> buzzes;

    ShiftFixture() {
        TheProfile().UseStore(&store);
        TheSession().analytics.UseSink(&sink);
        TheSession().haptics.UseMotor([this](int ms) { buzzes.push_back(ms); });
        input.SetScreenSize(1080, 1920);
        ui.SetDrawEnabled(false);

        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();

        engine::GameObject* readoutsObject = world.CreateObject("Readouts");
        readoutsObject->SetActive(false);
        readouts = readoutsObject->AddComponent<RaceReadouts>();
        HudBuilder::BuildShiftPanels(world, *readouts, &canvas->transform());

        engine::GameObject* carObject = world.CreateObject("Car");
        carObject->SetActive(false);
        car = carObject->AddComponent<Player>();
        // Inactive, it never wakes to register itself.
        TheRace().player = car;

        TheProfile().SetVibration(1);
        TheProfile().SetLevel(3);
        TheProfile().SetTutorial(1);
        TheProfile().SetTransmissionUpgrade(0);
        TheRace().state = GameState::Normal;
    }

    ~ShiftFixture() override { ExpectOnlyRegisteredEventsAndReads(sink, TheSession().tuning); }

    GameSession& TheSession() { return Session(world); }
    Profile& TheProfile() { return Session(world).profile; }
    RaceContext& TheRace() { return Race(world); }

    // Shows the panel the HUD picks for this drive mode and gearbox, with the car where the race
    // starts it (neutral, or gear 1 without a neutral gate), and runs the knob's start.
    void UseMode(int driveMode, int transmissionUpgrade = 0) {
        TheProfile().SetDriveMode(driveMode);
        TheProfile().SetTransmissionUpgrade(transmissionUpgrade);
        car->SelectGear(driveMode > 1 ? 1 : 0);
        panel = readouts->selectedGear();
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        knob = panel->GetComponentInChildren<ShiftKnob>();
        ASSERT_NE(knob, nullptr);
        ASSERT_EQ(TheRace().knob.Get(), knob);
        Frame();
    }

    void Frame() { world.Tick(kFrame); }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) Frame();
    }

    [[nodiscard]] SmallCircle* Gate(int gear) const { return knob->GateOfGear(gear); }
    [[nodiscard]] SmallCircle* Neutral() const { return knob->GateAt(0); }
    // The rail stop a gear's column meets the neutral rail at.
    [[nodiscard]] SmallCircle* RailUnder(int gear) const {
        for (const engine::Ref<SmallCircle>& n : Gate(gear)->gidilebilecekYollar) {
            if (n && ShiftKnob::PositionOf(n->gameObject()).y == 0.0f) return n.Get();
        }
        return nullptr;
    }
    [[nodiscard]] static glm::vec2 At(const engine::Component* c) { return ShiftKnob::ScreenPointOf(c->gameObject()); }
    [[nodiscard]] glm::vec2 KnobPosition() const { return knob->Position(); }
    [[nodiscard]] static glm::vec2 PositionOf(const engine::Component* c) {
        return ShiftKnob::PositionOf(c->gameObject());
    }

    void PressKnob() {
        input.PointerMove(At(knob));
        input.PointerDown(At(knob));
        Frame();
    }
    void DragOver(const SmallCircle* gate) {
        input.PointerMove(At(gate));
        Frame();
    }
    void ReleasePointer() {
        input.PointerUp(input.PointerPosition());
        Frame();
    }
    void Tap(const engine::Component* target) {
        input.PointerMove(At(target));
        input.PointerDown(At(target));
        input.PointerUp(At(target));
        Frame();
    }
    // Press the knob, drag along neighbours to `gate`, let the knob arrive, let go.
    void DragTo(const SmallCircle* gate) {
        PressKnob();
        for (const SmallCircle* g : knob->DragPathTo(gate)) DragOver(g);
        Run(0.2f);
        ReleasePointer();
        Run(0.2f);
    }

    [[nodiscard]] std::vector<AnalyticsEvent> Events(const std::string& name) const {
        std::vector<AnalyticsEvent> out;
        for (const AnalyticsEvent& e : sink.Events()) {
            if (e.name == name) out.push_back(e);
        }
        return out;
    }
    [[nodiscard]] std::vector<AnalyticsEvent> GearChanges() const { return Events("user_changedGear"); }
    [[nodiscard]] std::string Label() const { return knob->gearText->text; }
};

}  // namespace game::test
