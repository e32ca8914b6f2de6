#pragma once

#include <functional>

#include "game/publisher/PBRewardedAdResult.h"

namespace game {

// Draws the local advertising service's house adverts in a window: a full-screen advert with a
// countdown and a close button, and a banner strip. `closed` is called once when the advert
// goes away: Finished when its countdown ran out, Skipped when the close button was pressed.
class HouseAdPresenter {
public:
    enum class Kind { Interstitial, Rewarded };

    virtual ~HouseAdPresenter() = default;
    virtual void Present(Kind kind, std::function<void(PBRewardedAdResult)> closed) = 0;
    virtual void SetBannerVisible(bool visible) = 0;
};

}  // namespace game
