#include "game/vehicle/Player.h"

#include "engine/core/Time.h"
#include "game/publisher/GearEvents.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"

namespace game {

// --- Gear readiness -----------------------------------------------------------------------
// Shift hints when the needle sits high or low for long enough, the stall far below a gear's
// band, and the check that points at first gear when the player does not shift off the line.

namespace {

// Levels 1 to 4 teach both ways; later levels only nudge upwards, after a tunable delay.
constexpr int kLastTeachingLevel = 4;
constexpr float kDownHintBelow = 0.32f;
constexpr float kUpHintAbove = 0.75f;
constexpr int kHighestTaughtUpGear = 4;
constexpr float kTeachingHintAfter = 1.0f;
// A hint that was given counts as showing for this long; then it may be given again, but only
// in another gear or after the condition has lapsed.
constexpr float kTeachingHintShowing = 3.0f;
constexpr float kGeneralHintShowingExtra = 1.0f;

// Raw ratio below which the engine dies: well under the bottom of the gear's band.
constexpr float kStallRatio = -0.65f;
constexpr float kStallReportDelay = 0.15f;

}  // namespace

void Player::ShiftHints() {
    const int g = currentGear;
    const float dt = engine::Time::deltaTime();
    auto give = [this, g](bool up) {
        shiftBool = true;
        notificationGear = g;
        // The finger shows only while the tutorial is open.
        Session(*this).profile.SetTutorial(0);
        // The knob's finger points at the gear; the readouts flash the hint.
        Race(*this).events.Publish(RaceEventKind::ShiftHinted, up ? g + 1 : g - 1, up);
        shiftTimer = 0.0f;
    };
    auto clear = [this] {
        shiftBool = false;
        shiftTimer = 0.0f;
        notificationGear = 0;
        if (gearSupportStoppedIsActiveLocal) return;
        Session(*this).profile.SetTutorial(1);
        Race(*this).events.Publish(RaceEventKind::FingerDismissed);
    };
    // One hint condition: it has to hold for `after` seconds, and a gear gets one hint until the
    // condition lapses.
    auto hold = [&](bool up, float after, float showing) {
        shiftTimer += dt;
        if (shiftTimer > after && !shiftBool && notificationGear != g) {
            give(up);
        } else if (shiftTimer > showing) {
            shiftBool = false;
        }
    };

    if (Session(*this).profile.Level() <= kLastTeachingLevel) {
        if (oran < kDownHintBelow && g >= 2) {
            hold(false, kTeachingHintAfter, kTeachingHintShowing);
        } else if (oran > kUpHintAbove && g <= kHighestTaughtUpGear) {
            hold(true, kTeachingHintAfter, kTeachingHintShowing);
        } else {
            clear();
        }
        return;
    }
    if (!gearSupportGeneralIsActiveLocal) return;
    if (oran > kUpHintAbove && g < TopGear()) {
        hold(true, gearSupportGeneralDelayTimeLocal, gearSupportGeneralDelayTimeLocal + kGeneralHintShowingExtra);
    } else {
        clear();
    }
}

void Player::EngineStall(float rawRatio) {
    if (rawRatio >= kStallRatio || stallUnderWay) return;
    // A dead engine ends whatever the car was waiting for: the start check, the overheat countdown.
    StopAllRoutines();
    overheatCountdownActive_ = false;
    StartRoutine(CloseEngineWithDelay());
    EngineStopFunc();
}

engine::Routine Player::CloseEngineWithDelay() {
    stallUnderWay_ = true;
    co_await engine::WaitForSeconds(kStallReportDelay);
    GearEvents::EngineStop(Session(*this).analytics, Session(*this).profile.Level(), currentGear, KMh);
    // The knob drops the car to neutral (and, with the stopped-car support on, points the
    // finger at gear 1).
    Race(*this).events.Publish(RaceEventKind::EngineStopped, 0, gearSupportStoppedIsActiveLocal);
}

void Player::EngineStopFunc() { Race(*this).events.Publish(RaceEventKind::Stalled); }

void Player::PlayerStartCheck() { startCheckRoutine_ = StartRoutine(StartCheckRoutine()); }

void Player::StopStartCheck() { StopRoutine(startCheckRoutine_); }

engine::Routine Player::StartCheckRoutine() {
    startCheckPending_ = true;
    co_await engine::WaitForSeconds(playerStartCheckDelayTimeLocal);
    Race(*this).events.Publish(RaceEventKind::FingerWanted, 1);
    startCheckPending_ = false;
}

}  // namespace game
