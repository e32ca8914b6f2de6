#include "game/vehicle/Player.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/profile/AudioManager.h"
#include "game/profile/Haptics.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/vehicle/FinishXlines.h"

namespace game {

// --- Finish line and prize -----------------------------------------------------------------
// The finish volume decides the race: first across wins, coasts over the prize lines and is
// paid once it has rolled to a stop; anyone later is braked to a halt.

namespace {

// Loser's stop: velocity eased to zero.
constexpr float kLossStopSeconds = 1.5f;
constexpr float kLossBrakeTorque = 1000.0f;

constexpr float kAtRestKmh = 2.0f;
// The winner's back lights stay on this long.
constexpr float kWinBackLightSeconds = 3.0f;
// With the engine cut the wheels scrub the winner down at this rate (m/s²), the same for every
// car: free-rolling tyres alone would carry it far past the prize row. 187 km/h stops about
// 225 m on, 120 km/h about 90 m on.
constexpr float kCoastDeceleration = 6.0f;
constexpr int kPrizeLineVibrationMs = 150;

void SetMotorTorque(Player& car, float torque) {
    for (const auto& ref : car.wheelPhysicsList) {
        if (engine::WheelCollider* w = ref.Get()) w->SetMotorTorque(torque);
    }
}

void ScrubWhileCoasting(Player& car) {
    const engine::Rigidbody* body = car.carBody.Get();
    if (!body) return;
    const float share = body->Mass() * kCoastDeceleration / static_cast<float>(Player::kWheelCount);
    for (const auto& ref : car.wheelPhysicsList) {
        if (engine::WheelCollider* w = ref.Get()) w->SetBrakeTorque(share * w->Radius());
    }
}

void BurstFinishConfetti(engine::GameObject& finish) {
    for (engine::ParticleSystem* confetti : finish.GetComponentsInChildren<engine::ParticleSystem>()) {
        if (!confetti->gameObject().CompareTag(FinishXlines::kFinishConfettiTag)) continue;
        confetti->Play();
        if (auto* sound = confetti->GetComponent<engine::AudioSource>()) sound->Play();
    }
}

void WinAtTheFinish(Player& car, engine::GameObject& finish) {
    RaceContext& race = Race(car);
    race.state = GameState::Victory;
    Session(car).profile.SetLevelStatus(1);
    if (engine::GameObject* label = car.nameCanvas.Get()) label->SetActive(false);
    Session(car).audio.Play(AudioClipName::Victory);
    // The chase camera swings round; the result card records the win.
    race.events.Publish(RaceEventKind::Won);
    car.lastKmh = static_cast<int>(car.KMh);
    car.EgzosFunc();
    car.FarFunc(kWinBackLightSeconds);
    car.FireHoleFunc();
    car.SmokeFunc();
    // The engine is cut: the car coasts on over the prize lines.
    SetMotorTorque(car, 0.0f);
    ScrubWhileCoasting(car);
    BurstFinishConfetti(finish);
}

void LoseAtTheFinish(Player& car) {
    RaceContext& race = Race(car);
    race.state = GameState::Failed;
    Session(car).profile.SetLevelStatus(0);
    if (engine::Rigidbody* body = car.carBody.Get()) {
        engine::Tweens::To<glm::vec3>([body] { return body->Velocity(); },
                                      [body](glm::vec3 v) { body->SetVelocity(v); }, glm::vec3(0.0f), kLossStopSeconds,
                                      engine::TweenLink(*body));
    }
    // The result card records the loss and opens; the chase camera pulls up beside the car.
    race.events.Publish(RaceEventKind::Lost);
    for (const auto& ref : car.wheelPhysicsList) {
        if (engine::WheelCollider* w = ref.Get()) {
            w->SetMotorTorque(0.0f);
            w->SetBrakeTorque(kLossBrakeTorque);
        }
    }
}

void CrossPrizeLine(Player& car, FinishXlines& line) {
    line.Burst();
    line.isTriggered = true;
    car.lastFinishCollider = &line;
    Session(car).haptics.Vibrate(kPrizeLineVibrationMs);
    // With the finish nitro on, its panel closes and the camera takes the slow-motion view.
    Race(car).events.Publish(RaceEventKind::PrizeLineCrossed);
}

}  // namespace

void Player::FinishRules(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    if (Race(*this).state == GameState::Normal && volume.CompareTag(kFinishTag)) {
        Session(*this).profile.SetTutorial(1);
        PlayerFinishTheLevel();
        theEngineIsRunning_ = false;
        enableEngineSound = false;
        engineSoundFactor = 0.0f;
        StopAllRoutines();
        // Without a level manager nobody else raced, so nobody finished earlier.
        const bool first = Race(*this).playerFinishIndex <= 0;
        if (first) {
            WinAtTheFinish(*this, volume);
        } else {
            LoseAtTheFinish(*this);
        }
    }
    if (Race(*this).state == GameState::Victory && volume.CompareTag(FinishXlines::kTag)) {
        FinishXlines* line = volume.GetComponent<FinishXlines>();
        if (line && !line->isTriggered) CrossPrizeLine(*this, *line);
    }
}

void Player::PlayerFinishTheLevel() {
    // The level manager ranks the car in the finishing order before this returns.
    Race(*this).events.Publish(RaceEventKind::FinishCrossed);
}

// Every frame after a win: once the car has rolled to a stop, freeze it where it stands, fix
// the prize and hand over to the victory panel.
void Player::VictoryStep() {
    // Tyre trails while the rear wheels were last on the ground, until the car stands.
    if (!isLevelFinish && wheelTDIsGrounded && wheelTEIsGrounded) effects.Trails(true);
    if (KMh > kAtRestKmh || isLevelFinish) return;
    isLevelFinish_ = true;
    if (engine::Rigidbody* body = carBody.Get()) {
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        body->SetIsKinematic(true);
    }
    FireHoleCloserFunc();
    effects.Trails(false);
    // The nitro's push clears isLevelFinish so the car is checked again once it has rolled on;
    // a car that was at rest already is paid once and gets one result panel.
    if (prizeFixed_) return;
    prizeFixed_ = true;
    const FinishXlines::Prize prize = FinishXlines::PrizeFor(lastKmh, lastFinishCollider.Get());
    levelMoney = prize.levelMoney;
    if (lastFinishCollider) lastMultiplier = prize.lastMultiplier;
    // The result card opens after its delay; the chase camera eases out.
    Race(*this).events.Publish(RaceEventKind::CameToRest);
}

}  // namespace game
