/*
 * Switches the player car's particle effects, lights and trails. One-shot puffs are simply played,
 * flames and speed lines have their emission turned on and off through handles, and the over-rev
 * sparks have their objects shown and hidden. CollectEffectHandles must run after the emitters are
 * assigned and before flames or speed lines are switched, since an empty handle ignores the call.
 * The two timers leave switching off to a guard object, so an early stop ends in the same state as
 * a full run.
 */
#include "game/vehicle/CarEffects.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

// First children of each flame emitter that carry their own flames: four on the first
// exhaust, three on the second, which with the two emitters themselves fill nine slots.
constexpr int kFirstFlameChildren = 4;
// Together with the count above, this must agree with the number of child flames CarEffectsBuilder
// creates under each exhaust.
constexpr int kSecondFlameChildren = 3;

engine::ParticleSystem* ChildEmitter(engine::ParticleSystem* parent, int index) {
    if (!parent) return nullptr;
    engine::Transform* child = parent->transform().GetChild(index);
    return child ? child->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
}

void Play(const engine::Ref<engine::ParticleSystem>& system) {
    if (engine::ParticleSystem* s = system.Get()) s->Play();
}

// Switches the lights or the trails off when the timer ends, run out or stopped early.
struct SwitchOffAtEnd {
    enum class What { BackLights, Trails };
    engine::Ref<TrailController> controller;
    What what;
    SwitchOffAtEnd(engine::Ref<TrailController> c, What w) : controller(std::move(c)), what(w) {}
    // Not copyable, because a copy's destructor would switch the effect off too early.
    SwitchOffAtEnd(const SwitchOffAtEnd&) = delete;
    SwitchOffAtEnd& operator=(const SwitchOffAtEnd&) = delete;
    // Runs when the routine's frame is destroyed, at the end or on a stop. The controller may be
    // gone by then, hence the check.
    ~SwitchOffAtEnd() {
        TrailController* c = controller.Get();
        if (!c) return;
        if (what == What::BackLights) {
            c->BackLightControl(false);
        } else {
            c->Trailtoogle(false);
        }
    }
};

}  // namespace

void CarEffects::EmissionHandle::SetEnabled(bool on) const {
    engine::ParticleSystem* s = system.Get();
    if (!s) return;
    s->emission.enabled = on;
    // Emitters wait stopped until first switched on, so that an idle car costs nothing.
    if (on && !s->IsPlaying()) s->Play(false);
}

bool CarEffects::EmissionHandle::Enabled() const {
    const engine::ParticleSystem* s = system.Get();
    return s && s->emission.enabled;
}

// Fills slots 0 and 1 with the two flames, 2 to 5 with the first one's children and 6 to 8 with
// the second one's. A missing emitter leaves its slot empty but does not shift the others.
void CarEffects::CollectEffectHandles() {
    fastParticleEmission = {fastParticle};
    fireParticleEmission = {};
    engine::ParticleSystem* first = fireParticles[0].Get();
    engine::ParticleSystem* second = fireParticles[1].Get();
    int slot = 0;
    fireParticleEmission[slot++] = {first};
    fireParticleEmission[slot++] = {second};
    for (int i = 0; i < kFirstFlameChildren; ++i) fireParticleEmission[slot++] = {ChildEmitter(first, i)};
    for (int i = 0; i < kSecondFlameChildren; ++i) fireParticleEmission[slot++] = {ChildEmitter(second, i)};
}

void CarEffects::EgzosFunc() {
    for (const auto& s : egzosParticles) Play(s);
}

void CarEffects::SmokeFunc() {
    for (const auto& s : smokeParticles) Play(s);
}

void CarEffects::SetFlames(bool on) {
    for (int i = 0; i < kFilledFlameHandles; ++i) fireParticleEmission[i].SetEnabled(on);
}

void CarEffects::FireHoleFunc() { SetFlames(true); }

void CarEffects::FireHoleCloserFunc() { SetFlames(false); }

// Acts only when the limit is crossed, not every frame. Exactly 90 km/h still counts as slow.
void CarEffects::SpeedEffect(float kmh) {
    if (kmh > kFastKmh && !isPlayerFast) {
        isPlayerFast = true;
        fastParticleEmission.SetEnabled(true);
    } else if (kmh <= kFastKmh && isPlayerFast) {
        isPlayerFast = false;
        fastParticleEmission.SetEnabled(false);
    }
}

void CarEffects::OverRevEffect(float rawRatio) {
    auto show = [this](bool on) {
        for (const auto& s : bubbleParticles) {
            if (engine::ParticleSystem* p = s.Get()) p->gameObject().SetActive(on);
        }
    };
    // The flag keeps the sparks from being shown again on every frame spent at or above 1; below 1
    // they are hidden each time.
    if (rawRatio >= 1.0f && !isBubbleAlive) {
        isBubbleAlive = true;
        show(true);
    } else if (rawRatio < 1.0f) {
        isBubbleAlive = false;
        show(false);
    }
}

// The guard holds its own reference to the controller, so nothing after the wait touches this
// object.
engine::Routine CarEffects::FarFunc(float seconds) {
    SwitchOffAtEnd off{trailController, SwitchOffAtEnd::What::BackLights};
    if (TrailController* c = off.controller.Get()) c->BackLightControl(true);
    co_await engine::WaitForSeconds(seconds);
}

engine::Routine CarEffects::TrailFunc(float seconds) {
    SwitchOffAtEnd off{trailController, SwitchOffAtEnd::What::Trails};
    if (TrailController* c = off.controller.Get()) c->Trailtoogle(true);
    co_await engine::WaitForSeconds(seconds);
}

void CarEffects::Trails(bool on) {
    if (TrailController* c = trailController.Get()) c->Trailtoogle(on);
}

}  // namespace game
