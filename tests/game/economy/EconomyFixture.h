#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/MemoryStore.h"
#include "game/economy/RewardedAds.h"
#include "game/profile/Profile.h"
#include "game/publisher/MemoryAnalyticsSink.h"
#include "game/publisher/Oskalo.h"
#include "game/session/GameManager.h"

namespace game::test {

// Rewarded adverts on demand: remembers what was asked for, and a test decides when (and
// whether) the advert is watched to the end.
class ScriptedRewardedAds final : public RewardedAds {
public:
    void ShowRewarded(RewardedAdsType type, std::function<void()> onGranted) override {
        requested.push_back(type);
        pending = std::move(onGranted);
    }
    // The advert ran to the end.
    void Finish() {
        auto granted = std::exchange(pending, {});
        if (granted) granted();
    }
    // Skipped or failed: nothing is paid.
    void Skip() { pending = {}; }

    std::vector<RewardedAdsType> requested;
    std::function<void()> pending;
};

// A fresh profile in memory and an analytics sink that keeps every event.
class EconomyTest : public testing::Test {
protected:
    void SetUp() override {
        profile.UseStore(&store);
        profile.CarUnlockKeys(GameManager::kCarCount);
        analytics.UseSink(&events);
    }

    // Events named `name`, in the order sent.
    [[nodiscard]] std::vector<AnalyticsEvent> EventsNamed(std::string_view name) const {
        std::vector<AnalyticsEvent> named;
        for (const AnalyticsEvent& e : events.Events()) {
            if (e.name == name) named.push_back(e);
        }
        return named;
    }

    engine::MemoryStore store;
    MemoryAnalyticsSink events;
    Profile profile;
    Oskalo analytics;
};

}  // namespace game::test
