/*
 * Fills a fresh AdSettings from the tuning store, with a fallback beside each key. isEditorBuild
 * and rewardedRichMediaAdUnits are not read here: they stay false and empty unless the caller sets
 * them.
 */
#include "game/ads/AdSettings.h"

#include "game/publisher/RemoteConfig.h"

namespace game {

AdSettings AdSettings::FromTuning(const RemoteConfig& tuning) {
    AdSettings s;
    s.timeScale = tuning.GetFloat("time_scale", 1.0f);
    s.bannerActive = tuning.GetBool("is_banner_active", true);
    s.adInterval = tuning.GetInt("ad_interval", 30);
    s.interstitialStartLevel = tuning.GetInt("interstitial_start_level", 1);
    s.adLevelInterval = tuning.GetInt("ad_level_interval", 2);
    s.bannerAdUnits = {tuning.Get("banner_ad_unit", "5d1c0e7a9b3f4a21c6e8d0f2b4a69c13")};
    s.interstitialAdUnits = {tuning.Get("interstitial_ad_unit", "a83f02d6c41e9b7750e2c8d1f6b3a094")};
    s.rewardedVideoAdUnits = {tuning.Get("rewarded_video_ad_unit", "e6b4917c2d0a3f58b1c7e9d2a40f6385")};
    // Order matters: a token belongs to the level at the same index of kMilestoneLevels, so the
    // first one goes with level 10.
    s.milestoneTokens = {tuning.Get("attribution_token_level_10", "lv10rd"),
                         tuning.Get("attribution_token_level_20", "lv20rd"),
                         tuning.Get("attribution_token_level_30", "lv30rd")};
    return s;
}

}  // namespace game
