#include "game/ui/OverheatWarning.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

// The caption never fades below this, so it stays readable between pulses.
constexpr float kCaptionLowAlpha = 0.55f;
constexpr float kCaptionGrowth = 0.08f;

}  // namespace

void OverheatWarning::Update() {
    // Game time: a paused race holds the pulse where it is.
    phaseSeconds_ = std::fmod(phaseSeconds_ + engine::Time::deltaTime(), kPulseSeconds);
    SetPulse(0.5f - 0.5f * std::cos(glm::two_pi<float>() * phaseSeconds_ / kPulseSeconds));
}

void OverheatWarning::Show() {
    if (Showing()) return;
    phaseSeconds_ = 0.0f;
    SetPulse(0.0f);
    gameObject().SetActive(true);
    if (engine::Text* c = caption.Get()) c->gameObject().SetActive(true);
}

void OverheatWarning::Hide() {
    gameObject().SetActive(false);
    if (engine::Text* c = caption.Get()) c->gameObject().SetActive(false);
}

bool OverheatWarning::Showing() const { return gameObject().ActiveSelf(); }

void OverheatWarning::SetPulse(float strength) {
    if (engine::Image* t = tint.Get()) t->color.a = kTintAlpha * strength;
    if (engine::Text* c = caption.Get()) {
        c->color.a = kCaptionLowAlpha + (1.0f - kCaptionLowAlpha) * strength;
        c->transform().SetLocalScale(glm::vec3(1.0f + kCaptionGrowth * strength));
    }
}

}  // namespace game
