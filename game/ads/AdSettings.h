#pragma once

#include <array>
#include <string>
#include <vector>

namespace game {

class RemoteConfig;

// How the ad manager is set up: the pacing and banner switches from remote tuning, the
// advertising units and attribution tokens of the publisher's account, and whether this is a
// development build without the advertising SDKs. The units and tokens are tuning values too,
// so an operator can point a build at another account without a rebuild; the defaults are the
// local house units.
struct AdSettings {
    bool isEditorBuild = false;
    float timeScale = 1.0f;
    bool bannerActive = true;
    // Seconds since the last full-screen advert before an interstitial.
    int adInterval = 30;
    // Interstitials only on levels above this one.
    int interstitialStartLevel = 1;
    // Levels between two interstitials.
    int adLevelInterval = 2;
    // One unit each; an identifier is 32 lowercase hexadecimal digits.
    std::vector<std::string> bannerAdUnits;
    std::vector<std::string> interstitialAdUnits;
    std::vector<std::string> rewardedVideoAdUnits;
    std::vector<std::string> rewardedRichMediaAdUnits;
    // Attribution tokens (6 lowercase letters or digits) for reaching levels 10, 20 and 30.
    std::array<std::string, 3> milestoneTokens;

    // Every value from the tuning store, each falling back to its registered default.
    [[nodiscard]] static AdSettings FromTuning(const RemoteConfig& tuning);
};

// Levels whose start reports an attribution milestone, in the order of the tokens.
inline constexpr std::array<int, 3> kMilestoneLevels = {10, 20, 30};

}  // namespace game
