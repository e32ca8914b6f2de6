#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/vehicle/CarEffectsBuilder.h"
#include "tests/game/vehicle/GearReadinessScene.h"

namespace game::test {

// The gear-readiness scene with the overheat rule switched on: the HUD has its engine-fire
// picture, the world knows the flame and explosion templates. The car has no body, so the
// test sets its speed; without a camera the blast freezes the car at once.
class OverheatScene : public GearReadinessScene {
protected:
    engine::Image* fireAnim = nullptr;

    OverheatScene() {
        CarEffectsBuilder::RegisterTemplates(world);
        engine::GameObject* o = world.CreateObject("FireAnim", &canvas->transform());
        o->AddComponent<engine::RectTransform>();
        fireAnim = o->AddComponent<engine::Image>();
        fireAnim->color.a = 0.0f;
        o->SetActive(false);
        // The readouts that hear the race (the fixture's other holder is inactive).
        world.FindObjectOfType<RaceReadouts>()->fireAnim = fireAnim;
        Tune("engineBombActive", "true");
    }

    void Tune(const std::string& key, const std::string& value) { TheSession().tuning.Set(key, value); }

    // In `gear` (drive mode 1, `level`), racing, with the raw ratio held at `ratio`.
    void RaceHot(int level, int gear, float ratio, int transmissionUpgrade = 0) {
        StartCar(1, level, transmissionUpgrade);
        EngageBeforeTheRace(gear);
        TheRace().state = GameState::Normal;
        HoldRatio(gear, ratio);
    }

    // Frames until `done` holds or `limit` seconds pass; the seconds it took.
    template <class Done>
    float SecondsUntil(Done&& done, float limit = 10.0f) {
        float t = 0.0f;
        while (!done() && t < limit) {
            Frame();
            t += kFrame;
        }
        return t;
    }

    // Objects named `name` spawned on the car.
    [[nodiscard]] int OnCar(const std::string& name) const {
        int n = 0;
        const engine::Transform& t = car->transform();
        for (int i = 0; i < t.ChildCount(); ++i) n += t.GetChild(i)->gameObject().Name() == name ? 1 : 0;
        return n;
    }
    [[nodiscard]] bool Flames() const { return static_cast<bool>(car->smokePartic); }
    [[nodiscard]] size_t Warnings() const { return Events("user_engineFire").size(); }
};

}  // namespace game::test
