#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

// What happens in a race that another part of the game reacts to. The car, the knob, the
// start lights and the screens publish; the screens, the knob, the level manager and the
// camera subscribe. The race knows neither side.
enum class RaceEventKind {
    // The lights turned green (or the first touch started level 1).
    Started,
    // The knob engaged forward gear `gear`.
    GearEngaged,
    // The tutorial's finger should point at gear `gear`.
    FingerWanted,
    // The finger should fade out: the hint it gave has lapsed.
    FingerDismissed,
    // A shift hint: `up` for "GEAR UP!"; `gear` is the gear it points at.
    ShiftHinted,
    // The engine died far below the gear's band (the caption shows at once).
    Stalled,
    // The stall was reported: the knob drops the car to neutral (back on its starting gate where
    // the pattern has a neutral one); `up` asks for the finger at gear 1.
    EngineStopped,
    // The car crossed the finish line; ranking it in the finishing order happens now.
    FinishCrossed,
    // The car finished first, or was beaten to the line.
    Won,
    Lost,
    // The winner crossed a prize line past the finish.
    PrizeLineCrossed,
    // The winner rolled to a stop and its prize is fixed.
    CameToRest,
    // The overheated engine blew up; published by the overheat rule.
    Exploded,
    // After the blast the wreck came to a stop: the explosion panel opens.
    WreckFrozen,
    // The engine has run hot for over a second: the warning lights up.
    EngineHot,
    // The engine is not hot this frame (published every such frame): the warning fades.
    EngineCool,
    // The car moved off the line in gear for the first time this race.
    MovedOff,
    // An upshift into `gear` was rated; the car's shift coach holds the rating and its cost.
    ShiftRated,
};

struct RaceEvent {
    RaceEventKind kind;
    int gear = 0;
    bool up = false;
};

// The race's subscriber list. Handlers run at once, in the order they subscribed, inside the
// publisher's call, so a reaction lands in the same frame and step as its cause. A handler
// belongs to an owner (a component) and lapses when the owner is destroyed.
class RaceEvents {
public:
    using Handler = std::function<void(const RaceEvent&)>;

    void Subscribe(const engine::Object& owner, Handler handler);
    void Publish(const RaceEvent& event);
    void Publish(RaceEventKind kind, int gear = 0, bool up = false) { Publish(RaceEvent{kind, gear, up}); }

private:
    struct Subscription {
        std::weak_ptr<engine::Lifetime> owner;
        Handler handler;
    };
    std::vector<Subscription> subscriptions_;
};

}  // namespace game
