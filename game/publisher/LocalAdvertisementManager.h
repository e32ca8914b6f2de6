#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/publisher/AdMediation.h"
#include "game/publisher/HouseAdPresenter.h"
#include "game/publisher/PBAdvertisementManager.h"

namespace game {

// How the local service answers, as `--ads` says: Ready shows every advert and completes it
// (in a window the player watches the house advert and may close it early), None never has
// anything ready, Skip shows and closes early, Fail reports adverts ready that then fail to
// show.
enum class LocalAdAnswer { Ready, None, Skip, Fail };

// The advertising service of a build without any ad network. Its adverts are the game's own
// house adverts. With a presenter attached (a window) the banner and the interstitials are
// drawn, and under Ready the rewarded videos too, for the player to watch or close; otherwise
// a rewarded advert is answered from the script on the next tick, the way a real network
// answers after the video closed. The
// mediation layer's events are raised as a network would raise them.
class LocalAdvertisementManager final : public PBAdvertisementManager {
public:
    LocalAdvertisementManager() = default;
    // `noFillProbability`: the chance that a readiness query finds nothing, as a network offline
    // or out of adverts would; drawn from its own generator seeded with `seed`.
    LocalAdvertisementManager(LocalAdAnswer answer, float noFillProbability, uint64_t seed);

    void init(std::vector<std::string> rewardedVideoAdUnits, std::vector<std::string> bannerAdUnits,
              std::vector<std::string> interstitialAdUnits) override;
    [[nodiscard]] bool isRewardedVideoAvailable() override;
    // Shows are only asked for after a ready answer; one that comes anyway fails.
    void showRewardedVideo() override;
    [[nodiscard]] bool isInterstitialReady() override;
    void showInterstitial() override;
    void loadBanner() override { bannerLoaded = true; }
    void showBanner() override;
    void hideBanner() override;

    // Once per frame: raises the initialised event after init and delivers scripted answers.
    void Tick();
    // Not owned; nullptr answers from the script again.
    void AttachPresenter(HouseAdPresenter* presenter);
    [[nodiscard]] AdMediation& Mediation() { return mediation; }

    [[nodiscard]] bool Initialized() const { return initialized; }
    [[nodiscard]] const std::vector<std::string>& RewardedVideoAdUnits() const { return rewardedVideoAdUnits; }
    [[nodiscard]] const std::vector<std::string>& BannerAdUnits() const { return bannerAdUnits; }
    [[nodiscard]] const std::vector<std::string>& InterstitialAdUnits() const { return interstitialAdUnits; }
    [[nodiscard]] bool BannerLoaded() const { return bannerLoaded; }
    [[nodiscard]] bool BannerVisible() const { return bannerVisible; }
    [[nodiscard]] bool Showing() const { return showing; }
    [[nodiscard]] int InterstitialsShown() const { return interstitialsShown; }
    [[nodiscard]] int RewardedShown() const { return rewardedShown; }

private:
    [[nodiscard]] bool Fills();
    [[nodiscard]] const std::string& UnitOf(const std::vector<std::string>& units) const;
    void Closed(PBRewardedAdResult result);

    LocalAdAnswer answer = LocalAdAnswer::None;
    float noFillProbability = 0.0f;
    uint64_t randomState = 0;
    AdMediation mediation;
    HouseAdPresenter* presenter = nullptr;
    bool initialized = false;
    bool initializedRaised = false;
    bool bannerLoaded = false;
    bool bannerVisible = false;
    // A full-screen advert is on screen (or, scripted, waiting for its answer).
    bool showing = false;
    std::optional<PBRewardedAdResult> scriptedAnswer;
    bool scriptedInterstitial = false;
    int interstitialsShown = 0;
    int rewardedShown = 0;
    std::vector<std::string> rewardedVideoAdUnits;
    std::vector<std::string> bannerAdUnits;
    std::vector<std::string> interstitialAdUnits;
};

}  // namespace game
