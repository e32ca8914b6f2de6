// The player car's visual effects as the drive loop switches them; the effects themselves
// live in CarEffects.

#include "game/race/RaceContext.h"
#include "game/vehicle/Player.h"

namespace game {
namespace {

// Trails and back lights after the launch, seconds.
constexpr float kLaunchEffectSeconds = 1.0f;

}  // namespace

void Player::CollectEffectHandles() { effects.CollectEffectHandles(); }

void Player::SpeedEffect() { effects.SpeedEffect(KMh); }

void Player::OverRevEffect(float rawRatio) { effects.OverRevEffect(rawRatio); }

void Player::FarFunc(float seconds) { StartRoutine(effects.FarFunc(seconds)); }

void Player::TrailFunc(float seconds) { StartRoutine(effects.TrailFunc(seconds)); }

void Player::StartEffects() { CarStartEffects(); }

void Player::CarStartEffects() {
    if (effects.isGameStarted) return;
    effects.isGameStarted = true;
    // A launch nitro waits for this moment before its time starts.
    Race(*this).events.Publish(RaceEventKind::MovedOff);
    TrailFunc(kLaunchEffectSeconds);
    FarFunc(kLaunchEffectSeconds);
    SmokeFunc();
    EgzosFunc();
}

}  // namespace game
