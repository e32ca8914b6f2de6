/*
 * Runs the lamps as a routine that begins anew at each OnEnable, and hands the start of the race
 * to the TLight on the same object.
 */
#include "game/track/StartLights.h"

#include "engine/core/GameObject.h"
#include "game/track/TLight.h"

namespace game {

void StartLights::OnEnable() {
    Show(-1);
    StartRoutine(Sequence());
}

void StartLights::Show(int index) {
    lit_ = index;
    // An index outside 0..2 matches no lamp, so all go dark; lamps that are not set are skipped.
    for (int i = 0; i < kLampCount; ++i) {
        if (engine::Image* lamp = lamps[static_cast<size_t>(i)].Get()) {
            lamp->color = i == index ? litColors[static_cast<size_t>(i)] : unlitColor;
        }
    }
}

engine::Routine StartLights::Sequence() {
    for (int i = 0; i < kLampCount; ++i) {
        Show(i);
        if (auto* light = GetComponent<TLight>()) light->TrafficSoundPlay();
        // With stepSeconds at 1 the lamps come on at 0, 1 and 2 s.
        if (i + 1 < kLampCount) co_await engine::WaitForSeconds(stepSeconds);
    }
    // Green is the start: no pause between the light and the race.
    if (auto* light = GetComponent<TLight>()) light->CallHUD();
}

void StartLights::GoAfterGreen() { StartRoutine(HideLater()); }

engine::Routine StartLights::HideLater() {
    co_await engine::WaitForSeconds(greenSeconds);
    gameObject().SetActive(false);
}

}  // namespace game
