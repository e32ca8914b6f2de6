#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

struct RaceEvent;
struct RatedShift;

// The rating of the latest upshift beside the tachometer: "PERFECT" (or GOOD, EARLY, LATE) in
// its colour with the time the shift cost underneath ("−0.04 s"). It pops in when the car's
// shift coach rates a shift, holds, then fades; a new rating replaces the old one at once.
// It has its own place on the screen, so the gear hints and the stall caption stay in view.
class ShiftRatingLabel : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    // Shows `shift` from now on.
    void Show(const RatedShift& shift);

    engine::Ref<engine::Text> ratingText;
    engine::Ref<engine::Text> costText;
    // The dark plate behind both, so the colours read over the road and the sky alike.
    engine::Ref<engine::Image> plate;
    float plateAlpha = 1.0f;

private:
    void OnRaceEvent(const RaceEvent& event);
    void SetLook(float alpha, float scale);

    // Seconds since the shown rating came in; negative while nothing shows.
    float shownFor_ = -1.0f;
};

}  // namespace game
