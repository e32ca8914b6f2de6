#include "game/controls/SmallCircle.h"

#include <algorithm>
#include <cstdlib>

#include "game/controls/DriveMode.h"
#include "game/controls/ShiftKnob.h"
#include "game/session/GameManager.h"
#include "game/race/GameState.h"
#include "game/vehicle/Player.h"
#include "game/session/GameSession.h"
#include "game/race/RaceContext.h"

namespace game {
namespace {

// The first level has no start lights: the race begins with the first touch of the lever. Asked
// before the tap shifts, because engaging a gear marks the tutorial done.
bool FirstTouchOfFirstLevel(const Profile& profile) { return profile.Level() == 1 && profile.Tutorial() == 0; }

}  // namespace

void SmallCircle::OnPointerDown(const engine::PointerEventData& /*data*/) { Tap(); }

void SmallCircle::OnPointerEnter(const engine::PointerEventData& /*data*/) { Enter(); }

bool SmallCircle::LeadsTo(const SmallCircle* gate) const {
    return gate && std::any_of(gidilebilecekYollar.begin(), gidilebilecekYollar.end(),
                               [gate](const engine::Ref<SmallCircle>& r) { return r.Get() == gate; });
}

void SmallCircle::Tap() {
    // Taps are ignored once the race is over, paused or finishing.
    if (static_cast<int>(Race(*this).state) > static_cast<int>(GameState::Normal)) return;
    ShiftKnob* knob = Race(*this).knob.Get();
    if (!knob) return;
    const bool onKnobsGate = knob->currentSmallCircle.Get() == this;
    const bool startsTheRace = FirstTouchOfFirstLevel(Session(*this).profile);
    switch (CurrentDriveMode(Session(*this).profile)) {
        case DriveMode::EasyTap:
            if (onKnobsGate) return;
            knob->MoveThere(this);
            break;
        case DriveMode::Tap: {
            const Player* player = knob->Car();
            if (onKnobsGate || !player) return;
            const int steps = std::abs(player->currentGear - index);
            if (steps == 1) {
                knob->MoveThere(this);
            } else if (steps >= 2) {
                StartRoutine(VitesWithDelay());
            }
            break;
        }
        default:
            // Dragging and swiping shift by other means; a tap on a gate does nothing there.
            return;
    }
    if (startsTheRace) Race(*this).BeginRace();
}

void SmallCircle::Enter() {
    ShiftKnob* knob = Race(*this).knob.Get();
    if (!knob || !knob->isOnClick) return;
    const SmallCircle* from = knob->currentSmallCircle.Get();
    if (from == this || CurrentDriveMode(Session(*this).profile) == DriveMode::EasyTap) return;
    if (!from) return;
    // The knob jumps from gate to neighbouring gate. A finger that heads straight for a gate
    // further on (a diagonal from 2 to 3) takes the knob along the rails through the gates in
    // between, each step a shift to a neighbour, rather than leaving it where it was.
    for (SmallCircle* step : knob->DragPathTo(this)) {
        if (knob->currentSmallCircle.Get() != from) return;  // a step moved the knob elsewhere
        knob->MoveThere(step);
        from = step;
    }
}

engine::Routine SmallCircle::VitesWithDelay() {
    ShiftKnob* knob = Race(*this).knob.Get();
    const Player* player = knob ? knob->Car() : nullptr;
    if (!player) co_return;
    // Fixed at the start: the count of steps and their direction.
    const int steps = std::abs(player->currentGear - index);
    const int direction = index > player->currentGear ? 1 : -1;
    const engine::Ref<ShiftKnob> knobRef = knob;
    for (int i = 0; i < steps; ++i) {
        ShiftKnob* k = knobRef.Get();
        const Player* p = k ? k->Car() : nullptr;
        if (!p) co_return;
        // Tap mode uses the zigzag, where entry g − 1 is gear g.
        if (SmallCircle* next = k->GateAt(p->currentGear + direction - 1)) k->MoveThere(next);
        co_await engine::WaitForSeconds(kTapStepSeconds);
    }
}

}  // namespace game
