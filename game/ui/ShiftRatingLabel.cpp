/*
 * Turns the race's shift-rated events into a short label animation. An event makes the label fetch
 * the latest shift from the player's coach, write its texts and restart the timer; Update then
 * derives scale and opacity from that one timer until the fade is over. Since the look depends on
 * nothing but the elapsed time, a new rating can interrupt an old one at any point.
 */
#include "game/ui/ShiftRatingLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/race/RaceContext.h"
#include "game/ui/ShiftRatingColours.h"
#include "game/vehicle/Player.h"
#include "game/vehicle/ShiftCoach.h"

namespace game {
namespace {

// Long enough to read between two shifts (they come a second or more apart), gone before the next.
constexpr float kPopSeconds = 0.15f;
constexpr float kPopScale = 1.3f;
constexpr float kHoldSeconds = 1.1f;
// With the pop and the hold before it, a rating is on screen for 0.15 + 1.1 + 0.4 = 1.65 seconds.
constexpr float kFadeSeconds = 0.4f;

}  // namespace

void ShiftRatingLabel::Awake() {
    Race(*this).events.Subscribe(*this, [this](const RaceEvent& event) { OnRaceEvent(event); });
}

void ShiftRatingLabel::OnRaceEvent(const RaceEvent& event) {
    if (event.kind != RaceEventKind::ShiftRated) return;
    const Player* car = Race(*this).player.Get();
    const ShiftCoach* coach = car ? car->GetComponent<ShiftCoach>() : nullptr;
    // Only the event's kind is used; the shift itself is read from the coach. Without a car, a
    // coach or a rated shift, the label stays as it is.
    if (const RatedShift* shift = coach ? coach->LastShift() : nullptr) Show(*shift);
}

void ShiftRatingLabel::Show(const RatedShift& shift) {
    if (engine::Text* text = ratingText.Get()) {
        text->text = std::string(ShiftRatingName(shift.rating));
        text->color = ShiftRatingColour(shift.rating);
    }
    if (engine::Text* text = costText.Get()) {
        char cost[32];
        // The display face has no U+2212, so the minus is a hyphen.
        std::snprintf(cost, sizeof cost, "-%.2f s", static_cast<double>(shift.costSeconds));
        text->text = cost;
    }
    shownFor_ = 0.0f;
    // Must follow the colour assignment above, which replaces the alpha as well. It also brings
    // back full opacity when the previous rating was already fading.
    SetLook(1.0f, kPopScale);
}

void ShiftRatingLabel::Update() {
    if (shownFor_ < 0.0f) return;
    shownFor_ += engine::Time::deltaTime();
    const float pop = std::clamp(shownFor_ / kPopSeconds, 0.0f, 1.0f);
    // Stays 0 through the pop and the hold. At 1.45 s it is (1.45 - 0.15 - 1.1) / 0.4 = 0.5, so
    // the label is at half opacity.
    const float fade = std::clamp((shownFor_ - kPopSeconds - kHoldSeconds) / kFadeSeconds, 0.0f, 1.0f);
    SetLook(1.0f - fade, kPopScale + (1.0f - kPopScale) * pop);
    // The fully transparent look is already written at this point, so the timer can go idle
    // without leaving a faint rest on screen.
    if (fade >= 1.0f) shownFor_ = -1.0f;
}

void ShiftRatingLabel::SetLook(float alpha, float scale) {
    for (const engine::Ref<engine::Text>& ref : {ratingText, costText}) {
        if (engine::Text* text = ref.Get()) text->color.a = alpha;
    }
    // The plate's own opacity is a factor, so it fades in step with the texts: at plateAlpha 0.6
    // and alpha 0.5 it gets 0.3.
    if (engine::Image* back = plate.Get()) back->color.a = alpha * plateAlpha;
    if (engine::Text* text = ratingText.Get()) text->transform().SetLocalScale(glm::vec3(scale));
}

}  // namespace game
