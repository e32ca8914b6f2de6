#pragma once

#include <algorithm>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/publisher/RemoteConfig.h"
#include "tests/game/controls/ShiftFixture.h"

namespace game::test {

// The shift fixture with the car running: its frame rules (hints, stall) work on a speed the
// test sets, as there is no body to measure one. The race's readouts are just its two captions.
class GearReadinessScene : public ShiftFixture {
protected:
    engine::Text* stallCaption = nullptr;
    engine::Text* hintCaption = nullptr;

    GearReadinessScene() {
        stallCaption = Caption("EngineStopText");
        hintCaption = Caption("GearUpAndDownText");
        // Active, unlike the fixture's holder of the panels, so that it hears the race.
        auto* captions = world.CreateObject("Captions")->AddComponent<RaceReadouts>();
        captions->engineStopText = stallCaption;
        captions->gearUpAndDownText = hintCaption;
    }

    // The panel of the drive mode, then the car's own start; the race has not begun.
    void StartCar(int driveMode, int level, int transmissionUpgrade = 0) {
        TheProfile().SetLevel(level);
        TheRace().state = GameState::BeforeStart;
        UseMode(driveMode, transmissionUpgrade);
        car->gameObject().SetActive(true);
        Frame();
        ASSERT_EQ(TheRace().player.Get(), car);
    }

    // The speed at which `gear` shows engine-speed ratio `ratio`, needle settled there.
    void HoldRatio(int gear, float ratio) {
        const auto& record = car->_vehicleTorque;
        const float lo = record.minVelocityGears[static_cast<size_t>(gear - 1)] * record.speedOfGear;
        const float hi = record.maxVelocityGears[static_cast<size_t>(gear - 1)] * record.speedOfGear;
        car->KMh = lo + ratio * (hi - lo);
        car->ilkOran = car->oran = std::clamp(ratio, 0.0f, 1.0f);
    }

    // Into `gear` with the lever, before the race runs, so no rule fires on the way.
    void EngageBeforeTheRace(int gear) {
        TheRace().state = GameState::BeforeStart;
        if (CurrentDriveMode(TheProfile()) == DriveMode::Drag) {
            DragTo(Gate(gear));
        } else {
            knob->MoveThere(Gate(gear));
            Run(0.3f);
        }
        ASSERT_EQ(car->currentGear, gear);
    }

private:
    engine::Text* Caption(const std::string& name) {
        engine::GameObject* o = world.CreateObject(name, &canvas->transform());
        o->AddComponent<engine::RectTransform>()->sizeDelta = {600, 120};
        auto* text = o->AddComponent<engine::Text>();
        text->raycastTarget = false;
        return text;
    }
};

}  // namespace game::test
