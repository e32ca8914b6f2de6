/*
 * Starts a level, takes the upgrade panel from the pre-race screen and checks its captions, its
 * prices and what a purchase changes. Coins and levels go into the profile before the panel
 * starts; a press then takes the price, raises the stored level and blocks that button for a short
 * flash. Later tests follow the purchase further, to the car's drive factor and its sparkle. The
 * third button serves one of two upgrades, chosen by a mode in the profile.
 */
#include "game/ui/UpgradePanel.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "game/vehicle/Player.h"
#include "tests/game/economy/EconomyFixture.h"
#include "tests/game/ui/HudFixture.h"

namespace game {
namespace {

using Slot = UpgradePanel::Slot;

class UpgradePanelTest : public test::HudFixture {
protected:
    // Tests write their coins and levels before calling this, so the panel comes up with them. The
    // null check is an EXPECT because gtest's ASSERT can only be used in functions that return
    // void.
    UpgradePanel& StartPanel(int level) {
        TheProfile().SetUsername("Ada");  // no name prompt over the buttons at level 3
        HUD& hud = StartScene(level);
        UpgradePanel* panel = hud.PreRace()->upgradePanel.Get();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    static std::string Price(const UpgradePanel& panel, Slot slot) { return panel.buttons[slot].costText->text; }
    static std::string LevelCaption(const UpgradePanel& panel, Slot slot) {
        return panel.buttons[slot].levelText->text;
    }
    // PressPoint gives no point while a slot is too dear or still flashing, so a press at the
    // wrong moment fails here with the slot's number instead of tapping nothing.
    void Press(const UpgradePanel& panel, Slot slot) {
        const auto point = panel.PressPoint(slot);
        ASSERT_TRUE(point.has_value()) << "slot " << slot << " cannot be pressed";
        Tap(*point);
    }
};

TEST_F(UpgradePanelTest, ShowsFromLevelTwoWithTheProfilesLevelsAndPrices) {
    TheProfile().SetTotalCoin(100);
    TheProfile().SetEngineUpgrade(2);
    TheProfile().SetOfflineOrCooler(0);
    UpgradePanel& panel = StartPanel(2);
    RunSeconds(1.0f);
    ASSERT_TRUE(Shown(panel.buttons[UpgradePanel::kEngineSlot].button));
    // The caption runs one ahead of the stored level: level 2 reads 3%, just as level 1 reads 2%
    // in the purchase test.
    EXPECT_EQ(LevelCaption(panel, UpgradePanel::kEngineSlot), "3%");
    EXPECT_EQ(Price(panel, UpgradePanel::kEngineSlot), "90");
    // The price of 90 fits into 100 coins, so this slot can be pressed while its neighbour cannot.
    EXPECT_TRUE(panel.PressPoint(UpgradePanel::kEngineSlot).has_value());
    EXPECT_EQ(Price(panel, UpgradePanel::kTransmissionSlot), "550");
    EXPECT_FALSE(panel.PressPoint(UpgradePanel::kTransmissionSlot).has_value()) << "550 with 100 coins";
    EXPECT_EQ(panel.thirdFirstLine->text, "OFFLINE");
    EXPECT_EQ(LevelCaption(panel, UpgradePanel::kThirdSlot), "1/h");
}

TEST_F(UpgradePanelTest, HiddenOnTheFirstLevel) {
    // Plenty of coins, so a lack of money cannot be what hides the button.
    TheProfile().SetTotalCoin(1000);
    UpgradePanel& panel = StartPanel(1);
    EXPECT_FALSE(Shown(panel.buttons[UpgradePanel::kEngineSlot].button));
}

// The engine price climbs by 20 with each level bought here, from 50 to 70 to 90. The coins go 125
// - 50 = 75, then 75 - 70 = 5.
TEST_F(UpgradePanelTest, ATapBuysALevelAndTheButtonComesBackAfterItsFlash) {
    TheProfile().SetTotalCoin(125);
    UpgradePanel& panel = StartPanel(3);
    RunSeconds(1.0f);
    Press(panel, UpgradePanel::kEngineSlot);
    EXPECT_EQ(TheProfile().TotalCoin(), 75);
    EXPECT_EQ(TheProfile().EngineUpgrade(), 1);
    EXPECT_EQ(EventsNamed("User_clicked_EngineUpgrade"), 1);
    EXPECT_FALSE(panel.PressPoint(UpgradePanel::kEngineSlot).has_value()) << "pressable during the flash";
    // Long enough to outlast the flash, after which the caption and the price must show the new
    // level.
    RunSeconds(1.2f);
    EXPECT_EQ(LevelCaption(panel, UpgradePanel::kEngineSlot), "2%");
    EXPECT_EQ(Price(panel, UpgradePanel::kEngineSlot), "70");
    ASSERT_TRUE(panel.PressPoint(UpgradePanel::kEngineSlot).has_value());
    Press(panel, UpgradePanel::kEngineSlot);
    RunSeconds(1.2f);
    EXPECT_EQ(TheProfile().TotalCoin(), 5);
    EXPECT_EQ(TheProfile().EngineUpgrade(), 2);
    // 90 for the next with 5 left: greyed and not pressable.
    EXPECT_FALSE(panel.PressPoint(UpgradePanel::kEngineSlot).has_value());
    EXPECT_EQ(Price(panel, UpgradePanel::kEngineSlot), "90");
}

// Each refresh starts the pulse on the same image, so one that failed to replace the running tween
// would pile them up. Six more calls must leave the count where the first frame had it.
TEST_F(UpgradePanelTest, RepeatedRefreshesKeepOnePulsePerButton) {
    TheProfile().SetTotalCoin(5000);
    UpgradePanel& panel = StartPanel(4);
    engine::Image* inside = panel.buttons[UpgradePanel::kEngineSlot].inside.Get();
    ASSERT_NE(inside, nullptr);
    Frame();
    const int afterOne = engine::TweenRunner::Of(*world).CountOf(inside);
    for (int i = 0; i < 6; ++i) panel.ShowEngineUpgrade();
    Frame();
    EXPECT_EQ(engine::TweenRunner::Of(*world).CountOf(inside), afterOne);
    // Well into the chain (each lap is 1.2 s of alpha and 0.45 s of glow) there is still one.
    RunSeconds(4.0f);
    // One lap lasts 1.65 s, so 4 s falls in the third. The check allows zero as well as one, as it
    // may land between two tweens of the chain.
    EXPECT_LE(engine::TweenRunner::Of(*world).CountOf(inside), 1);
}

TEST_F(UpgradePanelTest, ThirdButtonServesTheCoolerInCoolerMode) {
    TheProfile().SetTotalCoin(5000);
    TheProfile().SetCoolerUpgrade(2);
    // The race scene writes the mode from tuning when the car sets up; here the HUD alone runs,
    // so the profile's value stands.
    TheProfile().SetOfflineOrCooler(1);
    UpgradePanel& panel = StartPanel(5);
    RunSeconds(1.0f);
    EXPECT_EQ(panel.thirdFirstLine->text, "ENGINE");
    EXPECT_EQ(panel.thirdSecondLine->text, "COOLER");
    EXPECT_EQ(LevelCaption(panel, UpgradePanel::kThirdSlot), "25%");
    EXPECT_EQ(Price(panel, UpgradePanel::kThirdSlot), "440");
    Press(panel, UpgradePanel::kThirdSlot);
    EXPECT_EQ(TheProfile().CoolerUpgrade(), 3);
    // Both upgrades share this button, so a purchase in cooler mode must leave the offline level
    // at 0.
    EXPECT_EQ(TheProfile().OfflineEarningUpgrade(), 0);
    EXPECT_EQ(EventsNamed("User_clicked_coolerUpgrade"), 1);
}

TEST_F(UpgradePanelTest, TheCarTakesABoughtEngineLevelAtOnce) {
    // A car without a body: only its drive factor matters here.
    Player* car = world->CreateObject("Car")->AddComponent<Player>();
    TheProfile().SetTotalCoin(1000);
    TheProfile().SetEngineUpgrade(4);
    UpgradePanel& panel = StartPanel(3);
    RunSeconds(1.0f);
    // Level 4 gives 0.84 and level 5 gives 0.85, so one engine level adds 0.01 to the drive
    // factor.
    EXPECT_FLOAT_EQ(car->verticalInput, 0.84f);
    Press(panel, UpgradePanel::kEngineSlot);
    RunSeconds(1.0f);
    EXPECT_EQ(TheProfile().EngineUpgrade(), 5);
    EXPECT_FLOAT_EQ(car->verticalInput, 0.85f) << "the race after this screen drives with the new level";
}

// The sparkle shows the purchase on the car, for the kinds that change its drive.
TEST_F(UpgradePanelTest, BuyingTheEngineOrGearboxPlaysTheCarsSparkleAndTheOthersDoNot) {
    struct Case {
        Slot slot;
        // The mode of the third button: 0 for offline earnings, 1 for the cooler. It has no
        // bearing on the other two slots.
        int offlineOrCooler;
        bool sparkles;
    };
    const Case cases[] = {{UpgradePanel::kEngineSlot, 0, true},
                          {UpgradePanel::kTransmissionSlot, 0, true},
                          {UpgradePanel::kThirdSlot, 0, false},
                          {UpgradePanel::kThirdSlot, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << ", third mode " << c.offlineOrCooler);
        Player* car = world->CreateObject("Car")->AddComponent<Player>();
        auto* sparkle = world->CreateObject("Sparkle", &car->transform())->AddComponent<engine::ParticleSystem>();
        // Keeps the sparkle from starting by itself; with the Stop below, which also clears it,
        // the purchase is what starts it if it plays.
        sparkle->main.playOnAwake = false;
        sparkle->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        car->effects.upgradeParticle = sparkle;
        TheProfile().SetTotalCoin(5000);
        TheProfile().SetOfflineOrCooler(c.offlineOrCooler);
        UpgradePanel& panel = StartPanel(5);
        RunSeconds(1.0f);
        ASSERT_FALSE(sparkle->IsPlaying());
        Press(panel, c.slot);
        EXPECT_EQ(sparkle->IsPlaying(), c.sparkles);
        // The car goes together with the panel, so the next round's purchase cannot reach this car
        // and its sparkle.
        world->Destroy(&car->gameObject());
        world->Destroy(&panel.gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace game
