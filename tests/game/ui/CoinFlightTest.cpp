#include "game/ui/CoinFlight.h"

#include <algorithm>
#include <map>
#include <vector>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/ui/Widgets.h"
#include "tests/game/ui/HudFixture.h"

namespace game::test {
namespace {

class CoinFlightTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        engine::Random::InitState(7);
    }
    static glm::vec2 At(engine::GameObject* coin) {
        return coin->GetComponent<engine::RectTransform>()->anchoredPosition;
    }
};

// One burst watched frame by frame: where each coin is and when it goes.
TEST_F(CoinFlightTest, ABurstScattersFromThePrizeForASecondThenEachCoinFliesHomeAndGoes) {
    HUD& hud = StartScene(3);
    CoinFlight& flight = *hud.coinFlight;
    const glm::vec2 start = flight.LayerPointOf(*flight.startRect);
    const glm::vec2 home = flight.LayerPointOf(*flight.targetRect);

    hud.Result()->SendImage(10);
    const auto coins = flight.Coins();
    ASSERT_EQ(coins.size(), 10u) << "every coin is made in the frame of the payout";
    // Weak handles taken while the coins live: a destroyed coin is asked through its handle,
    // never through its old address.
    std::vector<engine::Ref<engine::GameObject>> handles(coins.begin(), coins.end());
    for (engine::GameObject* c : coins) {
        EXPECT_EQ(At(c), start);
        EXPECT_EQ(c->transform().Parent(), &flight.transform());
    }

    std::map<engine::GameObject*, glm::vec2> landed;  // where the scatter left each coin
    std::map<engine::GameObject*, float> gone;
    std::map<engine::GameObject*, glm::vec2> last;
    float t = 0.0f;
    while (t < 2.0f) {
        for (engine::GameObject* c : flight.Coins()) last[c] = At(c);
        Frame();
        t += kFrame;
        if (std::abs(t - CoinFlight::kScatterSeconds) < 0.5f * kFrame) {
            for (engine::GameObject* c : flight.Coins()) landed[c] = At(c);
        }
        for (size_t i = 0; i < coins.size(); ++i) {
            if (!gone.count(coins[i]) && !handles[i]) gone[coins[i]] = t;
        }
    }
    ASSERT_EQ(landed.size(), 10u) << "no coin leaves before its scatter is over";
    float farthest = 0.0f;
    for (const auto& [c, p] : landed) {
        const float d = glm::length(p - start);
        EXPECT_LE(d, CoinFlight::kScatterMax * CoinFlight::kScatterScale + 0.5f);
        farthest = std::max(farthest, d);
    }
    EXPECT_GT(farthest, CoinFlight::kScatterMin) << "the coins do scatter";
    ASSERT_EQ(gone.size(), 10u);
    for (const auto& [c, when] : gone) {
        EXPECT_GE(when, CoinFlight::kScatterSeconds + CoinFlight::kHomingMinSeconds - kFrame);
        EXPECT_LE(when, CoinFlight::kScatterSeconds + CoinFlight::kHomingMaxSeconds + 2.0f * kFrame);
        // Seen a frame before its last step, which the easing keeps short.
        EXPECT_LT(glm::length(last[c] - home), 6.0f) << "a coin goes at the counter, not on the way";
    }
    EXPECT_TRUE(flight.Coins().empty());
}

TEST_F(CoinFlightTest, BurstsOfThePayoutsAndNothingWithoutARectangle) {
    HUD& hud = StartScene(2);
    CoinFlight& flight = *hud.coinFlight;
    hud.Result()->SendImage(34);
    hud.Result()->SendImage(10);
    EXPECT_EQ(flight.Coins().size(), 44u);
    hud.Result()->SendImage(0);
    EXPECT_EQ(flight.Coins().size(), 44u);

    RunSeconds(2.0f);
    flight.targetRect = nullptr;
    hud.Result()->SendImage(10);
    EXPECT_TRUE(flight.Coins().empty());
}

TEST_F(CoinFlightTest, TheCounterPulsesAndCountsToTheBalance) {
    struct Case {
        const char* shown;
        int balance;
        std::string midway;  // after half of the count
    };
    // The same number still pulses; a spend counts down; a counter without a number counts from 0.
    const Case cases[] = {{"1000", 1000, "1000"}, {"1000", 1072, ""}, {"1300", 800, ""}, {"", 40, ""}};
    HUD& hud = StartScene(2);
    engine::Text& cash = *hud.cashText;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " to " + std::to_string(c.balance));
        cash.text = c.shown;
        widgets::PulseAndCount(cash, c.balance);
        RunSeconds(0.125f);  // half the 0.25 s count
        const int midway = std::stoi(cash.text);
        const int from = std::string(c.shown).empty() ? 0 : std::stoi(c.shown);
        EXPECT_GE(midway, std::min(from, c.balance));
        EXPECT_LE(midway, std::max(from, c.balance));
        if (from != c.balance) {
            EXPECT_NE(midway, from) << "counting, not jumping at the end";
        }
        EXPECT_GT(cash.transform().LocalScale().x, 1.05f) << "pulsing";
        RunSeconds(0.55f);  // the swell up and back
        EXPECT_EQ(cash.text, std::to_string(c.balance));
        EXPECT_FLOAT_EQ(cash.transform().LocalScale().x, 1.0f);
    }
}

// Sibling order is drawing order: the counter the coins fly to is over the result card's dim
// layer and under the coins themselves.
TEST_F(CoinFlightTest, TheCounterIsDrawnOverTheResultCardsDimAndUnderTheCoins) {
    HUD& hud = StartScene(2);
    const auto indexUnderCanvas = [&hud](const engine::Transform* t) {
        while (t && t->Parent() != &hud.transform()) t = t->Parent();
        const auto& children = hud.transform().Children();
        return static_cast<int>(std::find(children.begin(), children.end(), t) - children.begin());
    };
    const int counter = indexUnderCanvas(&hud.cashText->transform());
    const int dim = indexUnderCanvas(&hud.Result()->victoryPanel->transform());
    const int coins = indexUnderCanvas(&hud.coinFlight->transform());
    EXPECT_GT(counter, dim);
    EXPECT_LT(counter, coins);
}

}  // namespace
}  // namespace game::test
