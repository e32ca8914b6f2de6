/*
 * Works out the prize for a win, words that sum for display, and builds the confetti cannons of
 * the finish line and of the multiplier lines behind it. PrizeFor and PrizeSum apply the same
 * arithmetic and must change together. Attach and DressFinishLine place their cannons by the same
 * rule through AddConfetti, but a multiplier line keeps references to its pair, while the finish
 * line's pair is marked by tag.
 */
#include "game/vehicle/FinishXlines.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include "engine/render/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/profile/AudioClipName.h"
#include "game/session/GameSession.h"

namespace game {
namespace {

// The prize counts whole tens of km/h at the finish (the remainder dropped); a winner that
// stops short of the first line gets that plus a flat bonus.
constexpr int kKmhPerPrizeUnit = 10;
constexpr int kShortOfTheLinesBonus = 10;

// Cannons stand just inside the road's edges and fire up and slightly inwards.
constexpr float kCannonInset = 1.0f;
constexpr float kCannonHeight = 0.3f;
constexpr float kCannonTiltDegrees = 12.0f;
constexpr int kBurstCount = 70;

const engine::Color kConfettiPalette[] = {
    engine::Color::FromHex(0xFF3B30), engine::Color::FromHex(0xFFC83D), engine::Color::FromHex(0x34C759),
    engine::Color::FromHex(0x0A84FF), engine::Color::FromHex(0xFF5AC8), engine::Color::FromHex(0xFFFFFF),
};

}  // namespace

// Repeats PrizeFor's sum without the limits, so a difference from levelMoney shows that a limit
// was applied. At 7 km/h on a line of multiplier 3 the text reads 0 × 3 = 0, paid 10.
std::string FinishXlines::PrizeSum(int lastKmh, int lastMultiplier, int levelMoney) {
    const int v = lastKmh / kKmhPerPrizeUnit;
    // A multiplier of 0 stands for no line reached, which is what PrizeFor leaves in
    // lastMultiplier when it gets a null line.
    const int sum = lastMultiplier > 0 ? v * lastMultiplier : v + kShortOfTheLinesBonus;
    std::string text = std::to_string(v) + (lastMultiplier > 0 ? " \u00d7 " + std::to_string(lastMultiplier)
                                                               : " + " + std::to_string(kShortOfTheLinesBonus));
    text += " = " + std::to_string(sum);
    if (sum != levelMoney) text += ", paid " + std::to_string(levelMoney);
    return text;
}

// At 94 km/h the whole tens are 9: a line with multiplier 5 pays 45, and a null line pays 9 + 10 =
// 19 with lastMultiplier left at 0.
FinishXlines::Prize FinishXlines::PrizeFor(int lastKmh, const FinishXlines* lastLine) {
    const int v = lastKmh / kKmhPerPrizeUnit;
    Prize prize;
    if (lastLine) {
        prize.levelMoney = v * lastLine->carpanMiktari;
        prize.lastMultiplier = lastLine->carpanMiktari;
    } else {
        prize.levelMoney = v + kShortOfTheLinesBonus;
    }
    // The lower limit matters below 10 km/h, where the whole tens are 0 and any multiplier would
    // pay nothing; the winner still gets 10.
    prize.levelMoney = std::clamp(prize.levelMoney, kMinPrize, kMaxPrize);
    return prize;
}

void FinishXlines::Burst() {
    // Each reference is checked on its own, so a missing emitter does not keep the other from
    // playing.
    if (engine::ParticleSystem* c = confetti1.Get()) c->Play();
    if (engine::ParticleSystem* c = confetti2.Get()) c->Play();
}

// Creates the cannon as a child of parent, so localPosition is relative to the line. The sign of
// its x also picks the lean: a cannon on the right tilts left, any other tilts right.
engine::ParticleSystem* FinishXlines::AddConfetti(engine::GameObject& parent, const std::string& name,
                                                  const glm::vec3& localPosition) {
    engine::GameObject* cannon = parent.world().CreateObject(name, &parent.transform());
    cannon->transform().SetLocalPosition(localPosition);
    // Emission runs along local +z: point it up, leaning towards the road's middle.
    const float inwards = localPosition.x > 0.0f ? -1.0f : 1.0f;
    // With an upward part of 1, the tangent of the tilt as the sideways part gives exactly that
    // angle: about 0.21 across for 12 degrees.
    const glm::vec3 aim{inwards * std::tan(glm::radians(kCannonTiltDegrees)), 1.0f, 0.0f};
    // The aim is close to straight up, so +z serves as the up hint; a hint of +y would be nearly
    // parallel to it and leave the roll poorly defined.
    cannon->transform().SetLocalRotation(engine::LookRotation(glm::normalize(aim), {0.0f, 0.0f, 1.0f}));
    auto* confetti = cannon->AddComponent<engine::ParticleSystem>();
    // Together with the loop switched off, this makes a cannon fire only when Play is called, and
    // once per call.
    confetti->main.playOnAwake = false;
    confetti->main.loop = false;
    confetti->main.duration = 1.0f;
    confetti->main.startLifetime = {2.0f, 3.2f};
    confetti->main.startSpeed = {9.0f, 16.0f};
    confetti->main.startSize = {0.12f, 0.26f};
    confetti->main.startRotation = {0.0f, 360.0f};
    confetti->main.rotationSpeed = {-360.0f, 360.0f};
    confetti->main.startColorPalette.assign(std::begin(kConfettiPalette), std::end(kConfettiPalette));
    confetti->main.gravityModifier = 0.45f;
    confetti->main.drag = 0.9f;
    // No steady stream: all particles of a shot come from the single burst at time 0.
    confetti->emission.rateOverTime = 0.0f;
    confetti->emission.bursts = {{0.0f, kBurstCount}};
    confetti->shape.shape = engine::ParticleSystem::Shape::Cone;
    confetti->shape.angle = 22.0f;
    confetti->shape.radius = 0.3f;
    confetti->colorOverLifetime.enabled = true;
    confetti->colorOverLifetime.start = engine::Color::white;
    // Same white with zero alpha, so the palette colours keep their hue and just fade out over
    // each particle's life.
    confetti->colorOverLifetime.end = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    // Enabled as it was added, it started before it was told not to.
    confetti->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    return confetti;
}

FinishXlines& FinishXlines::Attach(engine::GameObject& prizeLine, int carpanMiktari, float roadWidth) {
    auto* line = prizeLine.AddComponent<FinishXlines>();
    line->carpanMiktari = carpanMiktari;
    // Measured from the road's centre: a road 8 metres wide puts the cannons at x = -3 and x = 3.
    const float x = roadWidth * 0.5f - kCannonInset;
    line->confetti1 = AddConfetti(prizeLine, "Confetti1", {-x, kCannonHeight, 0.0f});
    line->confetti2 = AddConfetti(prizeLine, "Confetti2", {x, kCannonHeight, 0.0f});
    return *line;
}

void FinishXlines::DressFinishLine(engine::GameObject& finishLine, float roadWidth) {
    const float x = roadWidth * 0.5f - kCannonInset;
    for (const float side : {-1.0f, 1.0f}) {
        engine::ParticleSystem* cannon =
            AddConfetti(finishLine, side < 0.0f ? "ConfettiLeft" : "ConfettiRight", {side * x, kCannonHeight, 0.0f});
        // The tag goes on the cannon object itself, which also carries the sound source, so
        // whatever looks up the tag reaches both.
        cannon->gameObject().SetTag(kFinishConfettiTag);
        // Only the left cannon goes on to get a sound source; the pair bursts together and one pop
        // is enough.
        if (side > 0.0f) continue;
        engine::AudioSource::Settings pop;
        pop.clip =
            finishLine.world().Assets().Load<engine::AudioClip>(std::string(ResourceNameOf(AudioClipName::Confetti)));
        // With the sound off the source is still added, at volume 0, so the settings' toggle has
        // something to turn up later.
        pop.volume = Session(finishLine.world()).profile.SoundLevel() == 1 ? kConfettiVolume : 0.0f;
        cannon->gameObject().AddComponent<engine::AudioSource>(pop);
    }
}

}  // namespace game
