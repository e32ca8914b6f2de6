/*
 * Tests the upgrade shop from its arithmetic up to whole purchases. The first tests check prices,
 * captions and the choice of button state as plain functions of their inputs. The fixtures then
 * put an UpgradePurchases panel over an in-memory profile, where a test sets coins and levels,
 * calls Refresh to get the button's view and Press to act on it, and reads the result from the
 * profile, the analytics events and the scripted adverts. The panel remembers presses between
 * calls, so the order of Press and Refresh is part of what the free-offer tests check.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ads/ProfileAdValues.h"
#include "game/economy/UpgradeButton.h"
#include "game/economy/UpgradeKind.h"
#include "game/economy/UpgradePrices.h"
#include "game/economy/UpgradePurchases.h"
#include "game/publisher/RemoteConfig.h"
#include "tests/game/economy/EconomyFixture.h"

namespace game {
namespace {

using enum UpgradeKind;
using State = UpgradeButtonState;
using Result = UpgradePurchases::PressResult;

// The price at a level is the cost of leaving it for the next one, so the list runs from level 0
// to maxLevel - 1 and has maxLevel entries.
std::vector<int> PriceList(const UpgradePrices& prices, UpgradeKind kind) {
    std::vector<int> list;
    for (int level = 0; level < UpgradeInfo(kind).maxLevel; ++level) list.push_back(prices.Price(kind, level));
    return list;
}

TEST(UpgradePricesTest, DefaultTuningPricesEveryLevelOfEveryKind) {
    // The defaults come through the tuning reader, so a key or default typed wrong shows here.
    const RemoteConfig tuning;
    const UpgradePrices prices = UpgradePrices::FromTuning(tuning);

    const std::vector<int> engine = PriceList(prices, Engine);
    // The size is asserted first because front() and back() on an empty vector are undefined.
    ASSERT_EQ(engine.size(), 20u);
    for (size_t i = 0; i < engine.size(); ++i) EXPECT_EQ(engine[i], 50 + 20 * static_cast<int>(i)) << "level " << i;
    // The last engine step, from level 19 to 20, costs 50 + 20 * 19 = 430.
    EXPECT_EQ(engine.back(), 430);
    EXPECT_EQ(PriceList(prices, Transmission), (std::vector<int>{550, 1050, 1550}));
    const std::vector<int> offline = PriceList(prices, OfflineEarning);
    ASSERT_EQ(offline.size(), 31u);
    EXPECT_EQ(offline.front(), 50);
    // The step from level 30 to 31: 50 + 50 * 30 = 1550.
    EXPECT_EQ(offline.back(), 1550);
    const std::vector<int> cooler = PriceList(prices, Cooler);
    ASSERT_EQ(cooler.size(), 15u);
    EXPECT_EQ(cooler.front(), 200);
    EXPECT_EQ(cooler.back(), 1880);
}

// Each replaced value must leave its partner at the default: transmission takes the new base 100
// but keeps 500 per level, giving 1100 at level 2, and offline earning keeps its base 50 with the
// new 7 per level, giving 71 at level 3. Engine, with nothing set, stays at 50 + 20 = 70. The key
// strings have to match the reader's letter for letter, including "Ofline".
TEST(UpgradePricesTest, TuningReplacesBaseAndCoefficient) {
    RemoteConfig tuning;
    tuning.Set("baseOfGearBoxCost", "100");
    tuning.Set("coefficientOfOflineEarningCost", "7");
    const UpgradePrices prices = UpgradePrices::FromTuning(tuning);
    EXPECT_EQ(prices.Price(Transmission, 2), 100 + 500 * 2);
    EXPECT_EQ(prices.Price(OfflineEarning, 3), 50 + 7 * 3);
    EXPECT_EQ(prices.Price(Engine, 1), 70);
}

// Sixteen values for levels 0 to 15, since the maxed level has a caption too. They fit a share of
// one twelfth per level, counted from level + 1: level 1 gives 16.67, which rounds to 17 and then
// goes up to 20.
TEST(UpgradeCaptionTest, CoolerPercentagesWithDefaultTuning) {
    std::vector<int> shown;
    for (int level = 0; level <= 15; ++level) shown.push_back(CoolerPercent(CoolerTerms{}, level));
    EXPECT_EQ(shown, (std::vector<int>{10, 20, 25, 35, 45, 50, 60, 70, 75, 85, 95, 100, 110, 120, 125, 135}));
}

// The share is increasePerLevel * (level + 1) / engineBombTime, as a percentage: 0.3 * 2 / 2.0 is
// 30. Rounding to a whole number first keeps float noise just above 15 from being pushed up to 20.
TEST(UpgradeCaptionTest, CoolerPercentRoundsToNearestThenUpToFive) {
    struct Case {
        CoolerTerms terms;
        int level;
        int percent;
    };
    const Case cases[] = {
        {{2.0f, 0.3f}, 0, 15},    // 15 exactly stays
        {{2.0f, 0.3f}, 1, 30},    // 30
        {{4.0f, 0.41f}, 0, 10},   // 10.25 rounds to 10, already a multiple of 5 (not up from 10.25)
        {{4.0f, 0.43f}, 0, 15},   // 10.75 → 11 → 15
        {{3.0f, 0.375f}, 0, 15},  // 12.5 exactly → 12 → 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.terms.increasePerLevel << " s per level of " << c.terms.engineBombTime);
        EXPECT_EQ(CoolerPercent(c.terms, c.level), c.percent);
    }
}

// The rates fit a factor of about 1.35 on level + 1. Level 1 gives about 2.7 and must show 2,
// where rounding to nearest would show 3.
TEST(UpgradeCaptionTest, OfflineHourlyRateTruncatesTheProduct) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 4}, {3, 5}, {19, 27}, {31, 43}};
    for (const auto& [level, rate] : cases) EXPECT_EQ(OfflineHourlyRate(level), rate) << "level " << level;
}

// Engine and transmission captions count the level being sold, so level 0 reads "1%" and "+1"; a
// maxed engine shows its own level, 20. Offline earning shows the rate one level lower unless the
// state is Affordable: at level 2 the free offer reads "2/h", and at 31 the caption is "41/h"
// although OfflineHourlyRate(31) is 43.
TEST(UpgradeCaptionTest, LevelAndPriceCaptionsByKindAndState) {
    struct Case {
        UpgradeKind kind;
        State state;
        int level;
        const char* levelCaption;
        const char* priceCaption;  // for a price of 70
    };
    const Case cases[] = {
        {Engine, State::Affordable, 0, "1%", "70"},
        {Engine, State::Maxed, 20, "20%", "MAX"},
        {Engine, State::FreeOffer, 4, "5%", "FREE"},
        {Transmission, State::Unaffordable, 0, "+1", "70"},
        {Transmission, State::Maxed, 3, "4", "MAX"},
        // The offline caption previews the next rate only while it can be bought.
        {OfflineEarning, State::Affordable, 0, "1/h", "70"},
        {OfflineEarning, State::Unaffordable, 0, "0/h", "70"},
        {OfflineEarning, State::FreeOffer, 2, "2/h", "FREE"},
        {OfflineEarning, State::Maxed, 31, "41/h", "MAX"},
        {Cooler, State::Unaffordable, 0, "10%", "70"},
        {Cooler, State::Maxed, 15, "135%", "MAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " state " << static_cast<int>(c.state)
                                        << " level " << c.level);
        EXPECT_EQ(UpgradeLevelCaption(c.kind, c.state, c.level, CoolerTerms{}), c.levelCaption);
        EXPECT_EQ(UpgradePriceCaption(c.state, 70), c.priceCaption);
    }
}

// The order is maxed, affordable, free offer, unaffordable. Having exactly the price is enough to
// buy, and the free offer needs a press count of exactly 1, so 0 and 2 both fall through to
// Unaffordable.
TEST(UpgradeStateTest, FirstMatchingStateWins) {
    struct Case {
        int level, maxLevel, coins, cost, presses;
        State state;
    };
    const Case cases[] = {
        {20, 20, 1000, 450, 1, State::Maxed},  // maxed beats everything
        {3, 3, 0, 2050, 0, State::Maxed},
        {5, 20, 150, 150, 1, State::Affordable},  // a player who can pay is offered the purchase
        {5, 20, 149, 150, 1, State::FreeOffer},
        {5, 20, 149, 150, 0, State::Unaffordable},  // never on the first visit
        {5, 20, 149, 150, 2, State::Unaffordable},  // nor again after the advert
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseUpgradeButtonState(c.level, c.maxLevel, c.coins, c.cost, c.presses), c.state)
            << c.level << "/" << c.maxLevel << " with " << c.coins << " for " << c.cost << ", presses " << c.presses;
    }
}

// The base class owns profile and analytics, so both exist before the panel is built on them.
// Their store and sink are attached later, in SetUp, before a test body runs. Default settings
// leave the free offer off.
class UpgradePurchasesTest : public test::EconomyTest {
protected:
    UpgradePurchases panel{UpgradePurchases::Settings{}, profile, analytics};
    test::ScriptedRewardedAds ads;
};

// Level 19 is the last that can be bought from: 500 - 430 leaves 70, and the event carries the
// level reached, 20, not the one left.
TEST_F(UpgradePurchasesTest, EngineAtNineteenBuysItsLastLevelAndShowsMax) {
    profile.SetEngineUpgrade(19);
    profile.SetTotalCoin(500);
    const UpgradeButtonView before = panel.Refresh(Engine);
    EXPECT_EQ(before.state, State::Affordable);
    EXPECT_EQ(before.priceCaption, "430");
    EXPECT_TRUE(panel.Pulses(Engine, before, 0));

    EXPECT_EQ(panel.Press(Engine, ads), Result::Bought);
    EXPECT_EQ(profile.TotalCoin(), 70);
    EXPECT_EQ(profile.EngineUpgrade(), 20);
    const auto bought = EventsNamed("User_clicked_EngineUpgrade");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].params.Ints().at("engineUpgradeLevel"), 20);

    const UpgradeButtonView after = panel.Refresh(Engine);
    EXPECT_EQ(after.state, State::Maxed);
    EXPECT_EQ(after.levelCaption, "20%");
    EXPECT_EQ(after.priceCaption, "MAX");
    // With far more coins than a level costs, the refusal can come from the level limit alone.
    profile.SetTotalCoin(100000);
    EXPECT_EQ(panel.Press(Engine, ads), Result::Refused);
    EXPECT_EQ(profile.EngineUpgrade(), 20);
    EXPECT_EQ(profile.TotalCoin(), 100000);
}

// The events are cleared and the coins refilled for each kind, so a purchase neither fails for
// lack of coins nor is mixed up with the event of the one before. The event's own level is the
// player's level, 7, while the upgrade level travels as a parameter.
TEST_F(UpgradePurchasesTest, EveryKindSendsItsOwnPurchaseEvent) {
    struct Case {
        UpgradeKind kind;
        const char* event;
        const char* parameter;
    };
    const Case cases[] = {
        {Engine, "User_clicked_EngineUpgrade", "engineUpgradeLevel"},
        {Transmission, "User_clicked_TransmissionUpgrade", "transmissionUpgradeLevel"},
        {OfflineEarning, "User_clicked_OfflineEarningUpgrade", "offlineEarningUpgradeLevel"},
        {Cooler, "User_clicked_coolerUpgrade", "coolerUpgradeLevel"},
    };
    profile.SetLevel(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        events.Clear();
        profile.SetTotalCoin(5000);
        ASSERT_EQ(panel.Press(c.kind, ads), Result::Bought);
        EXPECT_EQ((profile.*UpgradeInfo(c.kind).level)(), 1);
        ASSERT_EQ(events.Events().size(), 1u);
        EXPECT_EQ(events.Events()[0].name, c.event);
        EXPECT_EQ(events.Events()[0].level, 7);
        EXPECT_EQ(events.Events()[0].params.Ints().at(c.parameter), 1);
    }
}

// 549 is one coin short of the first transmission level at 550. The refused press still sets the
// clicked flag, but sends no event and asks for no advert.
TEST_F(UpgradePurchasesTest, PressWithTooFewCoinsChangesNothingButThePress) {
    profile.SetTotalCoin(549);
    EXPECT_EQ(panel.Press(Transmission, ads), Result::Refused);
    EXPECT_EQ(profile.TotalCoin(), 549);
    EXPECT_EQ(profile.TransmissionUpgrade(), 0);
    EXPECT_TRUE(panel.IsUpgradeClicked());
    EXPECT_TRUE(events.Events().empty());
    EXPECT_TRUE(ads.requested.empty());
}

// The last argument of Pulses is 1 after a win and 0 otherwise.
TEST_F(UpgradePurchasesTest, AfterAWinOnlyTheFreeOfferPulses) {
    profile.SetTotalCoin(5000);
    for (UpgradeKind kind : kUpgradeKinds) {
        const UpgradeButtonView view = panel.Refresh(kind);
        ASSERT_EQ(view.state, State::Affordable);
        EXPECT_FALSE(panel.Pulses(kind, view, 1)) << static_cast<int>(kind);
        // Offline earning never pulses for an affordable level.
        EXPECT_EQ(panel.Pulses(kind, view, 0), kind != OfflineEarning) << static_cast<int>(kind);
    }
    // Built by hand, because this panel's default settings do not produce a free offer.
    UpgradeButtonView offer;
    offer.state = State::FreeOffer;
    EXPECT_TRUE(panel.Pulses(Engine, offer, 1));
}

// 50 coins pay for the first engine level exactly and leave 0. One press and too few coins would
// make a free offer with the switch on; here the state has to stay Unaffordable.
TEST_F(UpgradePurchasesTest, FreeOfferNeverShowsWithoutTheTuningSwitch) {
    profile.SetTotalCoin(50);
    panel.Refresh(Engine);
    ASSERT_EQ(panel.Press(Engine, ads), Result::Bought);
    EXPECT_EQ(panel.Refresh(Engine).state, State::Unaffordable);
    EXPECT_FALSE(panel.PlaysAdvert(Engine));
}

// Same tests' setup with the free offer switched on. The switch is a constructor setting, so the
// whole panel is replaced, before the test body presses anything.
class FreeOfferTest : public UpgradePurchasesTest {
protected:
    FreeOfferTest() {
        UpgradePurchases::Settings settings;
        settings.rewardAdAfterUpgrade = true;
        panel = UpgradePurchases(settings, profile, analytics);
    }
};

// Follows one button through its whole cycle: paid level, free offer, advert, then plain button
// again. The coins stay at 10 from the first purchase until the test adds more, which shows that
// the advert's level costs nothing.
TEST_F(FreeOfferTest, OneBoughtLevelThenAnAdvertForTheNextThenNormalAgain) {
    profile.SetLevel(4);
    profile.SetTotalCoin(60);  // one engine level (50), not the next (70)
    EXPECT_EQ(panel.Refresh(Engine).state, State::Affordable);
    ASSERT_EQ(panel.Press(Engine, ads), Result::Bought);
    EXPECT_EQ(profile.TotalCoin(), 10);

    const UpgradeButtonView offer = panel.Refresh(Engine);
    EXPECT_EQ(offer.state, State::FreeOffer);
    EXPECT_EQ(offer.priceCaption, "FREE");
    EXPECT_EQ(offer.levelCaption, "2%");
    // The press above set the flag; Refresh clears it when it makes the offer.
    EXPECT_FALSE(panel.IsUpgradeClicked()) << "the offer's pulse must be able to run";
    EXPECT_TRUE(panel.PlaysAdvert(Engine));

    int refreshes = 0;
    // The callback is held until the level is granted, so refreshes stays 0 while the advert is
    // pending.
    ASSERT_EQ(panel.Press(Engine, ads, [&] { ++refreshes; }), Result::AdRequested);
    ASSERT_EQ(ads.requested, std::vector<RewardedAdsType>{RewardedAdsType::UPGRADE_ENGINE});
    const auto asked = EventsNamed("user_upgrade_ads_engine");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].level, 4);
    // The request event reports the level held when the advert was asked for, 1, not the one it
    // will grant.
    EXPECT_EQ(asked[0].params.Ints().at("upgradeLevel"), 1);
    EXPECT_EQ(profile.EngineUpgrade(), 1) << "the level rises only when the advert has been watched";

    // Runs the stored grant: the level goes from 1 to 2, and the refresh callback runs once.
    ads.Finish();
    EXPECT_EQ(profile.EngineUpgrade(), 2);
    EXPECT_EQ(profile.TotalCoin(), 10);
    EXPECT_EQ(refreshes, 1);

    // Past the offer the button is a plain button again; once the player can pay, a press pays.
    EXPECT_EQ(panel.Refresh(Engine).state, State::Unaffordable);
    EXPECT_FALSE(panel.PlaysAdvert(Engine));
    // The step from level 2 costs 50 + 20 * 2 = 90, so 100 coins leave 10, and the advert count
    // stays at 1.
    profile.SetTotalCoin(100);
    EXPECT_EQ(panel.Refresh(Engine).state, State::Affordable);
    EXPECT_EQ(panel.Press(Engine, ads), Result::Bought);
    EXPECT_EQ(ads.requested.size(), 1u);
    EXPECT_EQ(profile.EngineUpgrade(), 3);
    EXPECT_EQ(profile.TotalCoin(), 10);
}

// The first cooler level costs all 200 coins, so the next one cannot be paid for and the offer
// appears. Skip drops the stored grant, which leaves the level at the one that was bought.
TEST_F(FreeOfferTest, SkippedAdvertGrantsNothing) {
    profile.SetTotalCoin(200);
    ASSERT_EQ(panel.Press(Cooler, ads), Result::Bought);
    ASSERT_EQ(panel.Refresh(Cooler).state, State::FreeOffer);
    ASSERT_EQ(panel.Press(Cooler, ads), Result::AdRequested);
    ads.Skip();
    EXPECT_EQ(profile.CoolerUpgrade(), 1);
    EXPECT_EQ(ads.requested, std::vector<RewardedAdsType>{RewardedAdsType::UPGRADE_COOLER});
}

// The step from level 2 costs 1550, all the coins there are. That leaves one press and no coins,
// the terms of a free offer, yet Maxed is tested first and wins.
TEST_F(FreeOfferTest, AnAdvertNeverRaisesALevelPastItsLast) {
    profile.SetTransmissionUpgrade(2);
    profile.SetTotalCoin(1550);
    ASSERT_EQ(panel.Press(Transmission, ads), Result::Bought);
    ASSERT_EQ(profile.TransmissionUpgrade(), 3);
    // The last level was bought in this scene: no offer, and a grant that arrives anyway stops at 3.
    EXPECT_EQ(panel.Refresh(Transmission).state, State::Maxed);
    // Called directly to stand for an advert that completes after the last level was bought.
    panel.GrantLevel(Transmission);
    EXPECT_EQ(profile.TransmissionUpgrade(), 3);
}

// This path writes the level through ProfileAdValues and not through GrantLevel, so it needs its
// own limit. Setting the top level first shows that it can be reached; the write of one more must
// then be held at the top.
TEST_F(FreeOfferTest, TheAdManagersGrantStopsAtEveryKindsLastLevel) {
    // The ad placement raises the level itself when an upgrade advert completes.
    ProfileAdValues values(profile);
    const std::pair<AdUpgrade, UpgradeKind> kinds[] = {{AdUpgrade::Engine, Engine},
                                                       {AdUpgrade::Transmission, Transmission},
                                                       {AdUpgrade::OfflineEarning, OfflineEarning},
                                                       {AdUpgrade::Cooler, Cooler}};
    for (const auto& [which, kind] : kinds) {
        const int top = UpgradeInfo(kind).maxLevel;
        values.SetUpgrade(which, top);
        values.SetUpgrade(which, values.Upgrade(which) + 1);
        EXPECT_EQ(values.Upgrade(which), top) << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace game
