#include "game/vehicle/Player.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/race/GameState.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/vehicle/EngineModel.h"

namespace game {

// --- The driver's operations ------------------------------------------------------------------
// The knob, the swipe panel, the continue flow and the screens call these; the rules that go
// with a shift, a continue or an upgrade stay here, next to the state they change.

void Player::BeginShift() { changinGearsAuto_ = true; }

void Player::EndShift() { changinGearsAuto_ = false; }

void Player::IdleEngine() { theEngineIsRunning_ = false; }

void Player::EngageGear(int gear) {
    stallUnderWay_ = false;
    changinGearsAuto_ = false;
    theEngineIsRunning_ = true;
    currentGear_ = gear;
    if (Race(*this).state == GameState::Normal) EgzosFunc();
    if (startCheckPending_) StopStartCheck();
    GearChanged();
}

void Player::DropToNeutral() {
    currentGear_ = 0;
    changinGearsAuto_ = false;
    theEngineIsRunning_ = false;
    GearChanged();
}

void Player::SelectGear(int gear) {
    currentGear_ = gear;
    GearChanged();
}

void Player::GearChanged() { EndOverheatCountdown(); }

void Player::EndOverheatCountdown() {
    // The countdown waits among the car's routines; stopping them is what ends it.
    if (!overheatCountdownActive_) return;
    StopAllRoutines();
    overheatCountdownActive_ = false;
}

int Player::StartingGear() const { return Session(*this).profile.DriveMode() > 1 ? 1 : 0; }

void Player::ResumeAfterContinue() {
    const int gear = StartingGear();
    if (gear != 0) currentGear_ = gear;
    RecoverFromExplosion();
    if (gear == 0) PlayerStartCheck();
}

void Player::ApplyEngineUpgrade() {
    SetCurveAndLimits();
    verticalInput_ = EngineModel::DriveFactor(Session(*this).profile.EngineUpgrade(), Race(*this).coefficientOfSpeed);
}

void Player::ApplyCoolerUpgrade() {
    const auto level = static_cast<float>(Session(*this).profile.CoolerUpgrade());
    engineBombTimeLocal_ = engineBombTimeTuned_ + engineCoolerUpgradeIncreaseAmountLocal * level;
}

void Player::SetNitro(bool on) { isNitroOnline_ = on; }

void Player::FinishNitroPush(float impulse) {
    if (engine::Rigidbody* body = carBody.Get()) {
        body->AddForce(transform().Forward() * impulse, engine::ForceMode::Impulse);
    }
    isLevelFinish_ = false;
}

}  // namespace game
