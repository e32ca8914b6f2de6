/*
 * Chooses the advert route once, at construction. Adapters are built inside this object and
 * chosen_ may point into it, which is why copying is deleted.
 */
#include "game/economy/RewardedAdsRoad.h"

#include "game/ads/AdSession.h"
#include "game/session/GameSession.h"

namespace game {

RewardedAdsRoad::RewardedAdsRoad(const engine::Component& screen, RewardedAds* set, AdScreensRef requester) {
    if (set) {
        chosen_ = set;
    } else if (AdManager* manager = AdSession::ManagerOf(screen)) {
        chosen_ = &manager_.emplace(*manager, requester);
    } else {
        chosen_ = &publisher_.emplace(Session(screen).Ads());
    }
}

}  // namespace game
