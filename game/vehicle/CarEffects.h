#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/TrailController.h"

namespace game {

// The player car's visual effects and the rules that switch them. The car owns one and calls
// it from its drive loop, its finish and the nitro; the timers are routines the car runs, so
// every stop of the car's routines ends them too, and an ended timer switches its effect off.
class CarEffects {
public:
    static constexpr int kFlameHandleSlots = 10;
    // Slots 0..8 are filled at set-up; the last one stays empty and is never switched.
    static constexpr int kFilledFlameHandles = 9;
    static constexpr float kFastKmh = 90.0f;

    // The on/off switch of one emitter's emission, taken at set-up. Empty when the emitter was
    // missing; switching an empty handle does nothing.
    struct EmissionHandle {
        engine::Ref<engine::ParticleSystem> system;
        [[nodiscard]] bool Filled() const { return static_cast<bool>(system); }
        void SetEnabled(bool on) const;
        [[nodiscard]] bool Enabled() const;
    };

    std::array<engine::Ref<engine::ParticleSystem>, 2> smokeParticles;
    std::array<engine::Ref<engine::ParticleSystem>, 2> egzosParticles;
    // The two exhaust flames, each with further flame emitters on its child objects.
    std::array<engine::Ref<engine::ParticleSystem>, 2> fireParticles;
    std::array<EmissionHandle, kFlameHandleSlots> fireParticleEmission;
    // Over-rev effect: their objects are shown and hidden.
    std::array<engine::Ref<engine::ParticleSystem>, 2> bubbleParticles;
    engine::Ref<engine::ParticleSystem> fastParticle;
    // A burst of sparkle round the car when an upgrade that changes its drive is bought.
    engine::Ref<engine::ParticleSystem> upgradeParticle;
    EmissionHandle fastParticleEmission;
    engine::Ref<TrailController> trailController;

    bool isBubbleAlive = false;
    bool isPlayerFast = false;
    bool isGameStarted = false;

    // Set-up: the speed effect's handle, then the flames': both emitters, four children of
    // the first, three of the second.
    void CollectEffectHandles();

    // "egzoz": the exhaust particles' puff.
    void EgzosFunc();
    void SmokeFunc();
    void FireHoleFunc();
    void FireHoleCloserFunc();
    // Every frame in any state.
    void SpeedEffect(float kmh);
    // Every frame in forward gear, with the raw engine-speed ratio.
    void OverRevEffect(float rawRatio);

    // Switch on now and return the timer that switches off after `seconds` of game time —
    // or when it is stopped before that. The car runs the timer as one of its routines.
    [[nodiscard]] engine::Routine FarFunc(float seconds);
    [[nodiscard]] engine::Routine TrailFunc(float seconds);

    // Both rear wheels were last seen on the ground: trails on or off (the finish's coast).
    void Trails(bool on);

private:
    void SetFlames(bool on);
};

}  // namespace game
