/*
 * Keeps race subscribers in order and calls those whose owner is still alive, dropping lapsed
 * entries after each round of calls.
 */
#include "game/race/RaceEvents.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace game {

namespace {
bool Lapsed(const std::weak_ptr<engine::Lifetime>& owner) {
    const auto life = owner.lock();
    return !life || !life->alive;
}
}  // namespace

void RaceEvents::Subscribe(const engine::Object& owner, Handler handler) {
    subscriptions_.push_back({owner.LifetimeToken(), std::move(handler)});
}

void RaceEvents::Publish(const RaceEvent& event) {
    // A handler may subscribe or publish in turn: walk by index over those subscribed now.
    const size_t count = subscriptions_.size();
    for (size_t i = 0; i < count; ++i) {
        // An earlier handler in this same round may have destroyed this owner.
        if (Lapsed(subscriptions_[i].owner)) continue;
        // Copied because a handler that subscribes can reallocate the vector and destroy the
        // callable while it runs.
        const Handler handler = subscriptions_[i].handler;
        handler(event);
    }
    subscriptions_.erase(std::remove_if(subscriptions_.begin(), subscriptions_.end(),
                                        [](const Subscription& s) { return Lapsed(s.owner); }),
                         subscriptions_.end());
}

}  // namespace game
