// Holding the red line: the engine-fire warning, the overheat countdown and the explosion.

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "game/publisher/Params.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/vehicle/Player.h"
#include "game/vehicle/Timer.h"

namespace game {
namespace {

constexpr const char* kEngineFireEvent = "user_engineFire";
constexpr const char* kFlamesTemplate = "FlameStreamLong";
constexpr const char* kExplosionTemplate = "NukeExplosionFire";

constexpr int kWarningVibrationMs = 700;
// The flames come this long before the blast.
constexpr float kFlamesLeadSeconds = 1.0f;
// Both effects sit this far along the car's own forward axis from its centre of mass, so they turn
// with the car.
constexpr float kEffectAhead = 1.5f;
constexpr float kFlamesAbove = 0.5f;
// 12 m/s of lift on a 500 kg reference car, at the nose: the car is thrown up and pitched over.
constexpr glm::vec3 kBlastImpulse{0.0f, 6000.0f, 0.0f};
// Added to the car's position in world axes, not turned by its rotation: the push lands 1.5 along
// z, the direction of the track.
constexpr glm::vec3 kBlastPointAhead{0.0f, 0.0f, 1.5f};
// The view widens by this much and then narrows by the same amount: a field of view of 60 goes to
// 78 in 1 s and is back at 60 after 2 s more.
constexpr float kBlastFovKick = 18.0f;
constexpr float kBlastFovKickSeconds = 1.0f;
constexpr float kBlastFovBackSeconds = 2.0f;

engine::TweenRunner& TweensOf(engine::World& world) {
    if (engine::TweenRunner* runner = world.GetSubsystem<engine::TweenRunner>()) return *runner;
    return engine::TweenRunner::Of(world);
}

// A car with no centre-of-mass object falls back on its own position, so the effects always have a
// place to appear.
glm::vec3 CentreOfMass(const Player& car) {
    const engine::GameObject* com = car._vehicleSettings.centerOfMass.Get();
    return com ? com->transform().Position() : car.transform().Position();
}

// Returns null when the world has no such template, so a caller must accept a missing effect. The
// car's transform is handed over as the parent.
engine::GameObject* SpawnOnCar(Player& car, const char* templateName, const glm::vec3& at) {
    engine::World& world = car.world();
    if (!world.Assets().HasTemplate(templateName)) return nullptr;
    return world.Instantiate(templateName, at, car.transform().Rotation(), &car.transform());
}

}  // namespace

// Ends the countdown the way every stop of the car's routines does: unless the engine blew
// up, the car is no longer counting down (the opponents, the wheels and the camera read it).
struct Player::CountdownEnd {
    // A Ref and not a plain pointer, because the routine's frame may be torn down after the car is
    // gone.
    engine::Ref<Player> car;
    explicit CountdownEnd(Player* p) : car(p) {}
    // A copy would clear the flag when it died, while the countdown was still running.
    CountdownEnd(const CountdownEnd&) = delete;
    CountdownEnd& operator=(const CountdownEnd&) = delete;
    ~CountdownEnd() {
        // After a blast the flag stays up, and RecoverFromExplosion takes it down.
        if (Player* p = car.Get(); p && !p->Exploded()) p->overheatCountdownActive_ = false;
    }
};

// ShowGearPanel calls this with the unclamped ratio while a forward gear is engaged. The frame
// time goes into fireWarning, which decides when to warn; a calm answer wins over a warning and
// ends the countdown too.
void Player::OverheatWarning(float rawRatio) {
    const EngineFireWarning::Answer answer =
        fireWarning.Step(rawRatio, currentGear, TopGear(), engine::Time::deltaTime());
    if (answer.calm) {
        FadeOutOverheatWarning();
        return;
    }
    if (!answer.warn) return;

    Race(*this).events.Publish(RaceEventKind::EngineHot, currentGear);
    GameSession& session = Session(*this);
    session.haptics.Vibrate(kWarningVibrationMs);
    session.analytics.Event(kEngineFireEvent, session.profile.Level(), Params::New().Set("gear", currentGear));
    // BombEngineTimer turns away a second start itself, so a repeated warning cannot run two
    // countdowns at once.
    if (engineBombActiveLocal && session.profile.Level() >= engineBombLevelLocal && !isNitroOnline) {
        StartRoutine(BombEngineTimer());
    }
}

// Neutral reaches this on every ShowGearPanel call, so EngineCool can be published many times in a
// row and its listeners must bear repeats.
void Player::FadeOutOverheatWarning() {
    fireWarning.Neutral();
    Race(*this).events.Publish(RaceEventKind::EngineCool);
    EndOverheatCountdown();
}

engine::Routine Player::BombEngineTimer() {
    if (overheatCountdownActive || isNitroOnline) co_return;
    overheatCountdownActive_ = true;
    // Made only after the check above: if it existed earlier, a refused second start would clear
    // the flag of the countdown already running.
    const CountdownEnd end{this};
    // The two waits add up to engineBombTimeLocal: with 4 s, the flames come after 3 s and the
    // blast 1 s later.
    co_await engine::WaitForSeconds(engineBombTimeLocal - kFlamesLeadSeconds);

    // Worked out after the wait, as the car has moved on since the countdown began.
    const glm::vec3 flamesAt =
        CentreOfMass(*this) + transform().Forward() * kEffectAhead + transform().Up() * kFlamesAbove;
    smokePartic = SpawnOnCar(*this, kFlamesTemplate, flamesAt);
    co_await engine::WaitForSeconds(kFlamesLeadSeconds);

    // A nitro that came on in time saves the engine; its flames stay.
    if (isNitroOnline) co_return;
    ExplodeEngine();
}

void Player::ExplodeEngine() {
    // Must be set before the routine that called this ends, since CountdownEnd asks Exploded() to
    // decide whether the flag stays up.
    exploded_ = true;
    RaceContext& race = Race(*this);
    // The readouts hide the gears, the tachometer and the retry button.
    race.events.Publish(RaceEventKind::Exploded);
    // Leaving Normal also stops ShiftCoach from recording further steps.
    race.state = GameState::Failed;
    Session(*this).profile.SetLevelStatus(0);
    // With gear 0, ShowGearPanel takes its neutral branch, so shift hints, stall and overheat
    // checks no longer run on the wreck.
    currentGear_ = 0;
    theEngineIsRunning_ = false;
    enableEngineSound = false;
    engineSoundFactor = 0.0f;

    SpawnOnCar(*this, kExplosionTemplate, CentreOfMass(*this) + transform().Forward() * kEffectAhead);
    if (engine::Rigidbody* body = carBody.Get()) {
        body->AddForceAtPosition(kBlastImpulse, transform().Position() + kBlastPointAhead, engine::ForceMode::Impulse);
    }

    engine::Camera* camera = engine::Camera::Main(world());
    // The lambda may run a second from now, when the car may no longer exist; the Ref lets it find
    // out and do nothing.
    const engine::Ref<Player> self = this;
    auto freezeAndOpenPanel = [self] {
        Player* car = self.Get();
        if (!car) return;
        if (engine::Rigidbody* body = car->carBody.Get()) {
            // Until this point the body is left to the physics, which gives the blast its second
            // of flight.
            body->SetIsKinematic(true);
            body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        }
        if (engine::Camera* cam = engine::Camera::Main(car->world())) {
            engine::Tweens::FieldOfView([cam] { return cam->fieldOfView; }, [cam](float f) { cam->fieldOfView = f; },
                                        cam->fieldOfView - kBlastFovKick, kBlastFovBackSeconds, engine::TweenLink(*cam))
                .SetTarget(cam);
        }
        Race(*car).events.Publish(RaceEventKind::WreckFrozen);
        if (Timer* countdown = car->timer.Get()) {
            // A timer still running from an earlier continue would ignore the new length.
            countdown->Stop();
            countdown->SetDuration(car->explodedTimerSecondLocal);
            countdown->Run();
        }
    };
    // With no camera there is no tween to wait for, so the wreck is frozen and the timer started
    // at once.
    if (!camera) {
        freezeAndOpenPanel();
        return;
    }
    engine::Tweens::FieldOfView([camera] { return camera->fieldOfView; },
                                [camera](float f) { camera->fieldOfView = f; }, camera->fieldOfView + kBlastFovKick,
                                kBlastFovKickSeconds, engine::TweenLink(*camera))
        .SetTarget(camera)
        .SetLink(engine::TweenLink(*this))
        .OnComplete(freezeAndOpenPanel);
}

// Undoes the engine, sound and body changes of the blast. The race state, the level status and
// gear 0 are left as ExplodeEngine set them.
void Player::RecoverFromExplosion() {
    exploded_ = false;
    // Still up after a blast; left so, BombEngineTimer would return at once and the engine could
    // not blow up again.
    overheatCountdownActive_ = false;
    enableEngineSound = true;
    theEngineIsRunning_ = true;
    if (engine::Rigidbody* body = carBody.Get()) {
        body->SetIsKinematic(false);
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    }
    // The Ref is empty if the flames were never spawned or are already gone.
    if (engine::GameObject* flames = smokePartic.Get()) world().Destroy(flames);
    smokePartic = nullptr;
    engine::TweenRunner& tweens = TweensOf(world());
    // Tweens are found by their target, so the car, its transform and its body each need a call of
    // their own.
    tweens.KillTweensOf(this, true);
    tweens.KillTweensOf(&transform(), true);
    if (engine::Rigidbody* body = carBody.Get()) tweens.KillTweensOf(body, true);
}

}  // namespace game
