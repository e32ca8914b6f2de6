/*
 * Drives the shop screen with simulated taps, keys and frames, then checks what it leaves in the
 * profile, the event log and the world. Some tests open a shop on its own through OpenShop, while
 * others reach it from the pre-race screen, where the HUD must hide and come back around it. Taps
 * land on points looked up from the live widgets, and a widget that gives no point counts as not
 * pressable. A draw is paid for and chosen at the press, with the flash over the tiles running
 * afterwards, so several tests check the profile while the flash is still going.
 */
#include "game/ui/ShopHUD.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/Input.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/ShopBuilder.h"
#include "game/ui/ShopItem.h"
#include "game/ui/Widgets.h"
#include "game/economy/CarOwnership.h"
#include "game/session/GameManager.h"
#include "tests/game/economy/EconomyFixture.h"
#include "tests/game/ui/HudFixture.h"

namespace game {
namespace {

// The boss material, the scripted adverts and the close counter belong to the test and are wired
// into the shop by OpenShop, so a test can read them without going through the shop.
class ShopTest : public test::HudFixture {
protected:
    // The shop alone, opened, over a profile owning `owned` (car 0 always) with `coins`.
    ShopHUD& OpenShop(std::initializer_list<int> owned, int coins) {
        // The loop below writes after this call, so its values stand whatever the call stored. The
        // key is named for a locked car, yet 1 marks the car as owned.
        TheProfile().CarUnlockKeys(GameManager::kCarCount);
        for (int car : owned) store.SetInt(Profile::CarLockedKey(car), 1);
        TheProfile().SetTotalCoin(coins);
        // A new white material for each shop, so a black tint left by an earlier one cannot carry
        // over into the colour checks.
        bossSkin = engine::Material::Create(engine::ShaderKind::Lit, engine::Color::white);
        ShopHUD& shop = ShopBuilder::Build(*world, {0, 0, 0}, bossSkin);
        shop.ads = &ads;
        shop.onClosed = [this] { ++closes; };
        // The advert source and the close callback are in place before the shop opens. The frame
        // that follows gives the screen one update before a test looks for press points.
        shop.Open();
        Frame();
        return shop;
    }
    // Searches by the car number stored in the tile, so a test need not know the order of the
    // list. It returns a reference and has no null to give, so an unknown car throws, which gtest
    // reports as a failure.
    static ShopItem& Tile(ShopHUD& shop, int car) {
        for (const auto& tile : shop.shopItems) {
            if (tile->index == car) return *tile;
        }
        throw std::logic_error("no tile");
    }
    static bool BuyPressable(ShopHUD& shop) { return widgets::PressPoint(shop.rareRandomBuyButton.Get()).has_value(); }
    // A failed ASSERT leaves this helper but not the test that called it: no tap is made, and the
    // test runs on with its own checks.
    void PressBuy(ShopHUD& shop) {
        const auto point = widgets::PressPoint(shop.rareRandomBuyButton.Get());
        ASSERT_TRUE(point.has_value()) << "the random-unlock button cannot be pressed";
        Tap(*point);
    }
    // Tiles of category 1 need their tab selected before they can be tapped. The helper does not
    // switch back to category 0, so a test that mixes both in one visit taps its category 1 tiles
    // last.
    void TapTile(ShopHUD& shop, int car) {
        ShopItem& tile = Tile(shop, car);
        if (tile.categoryIndex == 1) shop.SelectCategory(1);
        Frame();
        const auto point = widgets::PressPoint(&tile.gameObject());
        ASSERT_TRUE(point.has_value());
        Tap(*point);
    }

    // Holds the key for one frame and releases it for another, so two frames pass and no key stays
    // down for the steps after it.
    void PressEscape() {
        input->KeyDown(engine::Key::Escape);
        Frame();
        input->KeyUp(engine::Key::Escape);
        Frame();
    }

    // Kept here because the shop tints this very object, and the test must read its colour after
    // the shop has closed.
    std::shared_ptr<engine::Material> bossSkin;
    // Records the kind of advert asked for and pays when Finish is called, which lets a test look
    // at the coins in between.
    test::ScriptedRewardedAds ads;
    // Counts the closes of all shops opened in one test, not of one shop.
    int closes = 0;
};

// With cars 1, 2, 4 and 5 owned beside car 0, car 3 is the one shop car left, so the random draw
// has a known result. The draw costs 1000: 1500 - 1000 = 500.
TEST_F(ShopTest, OneCandidateIsPaidForWonAndChosenAtThePressThenFlashedThreeTimes) {
    ShopHUD& shop = OpenShop({1, 2, 4, 5}, 1500);
    ASSERT_TRUE(BuyPressable(shop));
    PressBuy(shop);
    // All of it is in the profile before the flash: a quit now loses nothing.
    EXPECT_EQ(TheProfile().TotalCoin(), 500);
    EXPECT_TRUE(CarsOwnedBy(TheProfile())[3]);
    EXPECT_EQ(TheProfile().SelectedCarIndex(), 3);
    EXPECT_EQ(EventsNamed("user_shop_newCarUnlock"), 1);
    EXPECT_TRUE(shop.LotteryRunning());
    EXPECT_TRUE(Tile(shop, 3).isLocked) << "the tile opens when the flash ends";

    // Three passes over one tile: 0.6 s.
    RunSeconds(0.5f);
    EXPECT_TRUE(shop.LotteryRunning());
    // Together with the 0.5 s above this makes 0.7 s, just past the end of the 0.6 s flash.
    RunSeconds(0.2f);
    EXPECT_FALSE(shop.LotteryRunning());
    EXPECT_FALSE(Tile(shop, 3).isLocked);
    EXPECT_TRUE(Tile(shop, 3).carMesh->ActiveSelf());
    EXPECT_FALSE(BuyPressable(shop)) << "no locked shop car is left";
}

// Cars 3, 4 and 5 are open to the draw and 4000 of the 5000 coins remain after the first press.
// Neither money nor a lack of cars can explain the refusal, so it must come from the running
// flash.
TEST_F(ShopTest, ASecondPressDuringTheFlashIsRefused) {
    ShopHUD& shop = OpenShop({1, 2}, 5000);
    PressBuy(shop);
    const int afterFirst = TheProfile().TotalCoin();
    EXPECT_FALSE(BuyPressable(shop));
    // Calls the handler directly, since the button no longer offers a point to tap. The refusal
    // has to sit in the method itself as well as in the button.
    shop.RandomItemUnlocker();  // a press that arrives anyway
    EXPECT_EQ(TheProfile().TotalCoin(), afterFirst);
    EXPECT_EQ(EventsNamed("user_shop_newCarUnlock"), 1);
    // A tile takes 0.2 s in each pass, so three passes over three tiles last 3 x 3 x 0.2 = 1.8 s.
    // Afterwards two cars and 4000 coins are left, enough to press again.
    RunSeconds(3.0f);  // three candidates: 1.8 s
    EXPECT_TRUE(BuyPressable(shop));
}

// Two separate reasons to refuse: first plenty of coins but no shop car left to win, then cars to
// win but 999 coins, one short of the price of 1000.
TEST_F(ShopTest, BossCarsAreNeverSoldAndTooFewCoinsCannotPress) {
    ShopHUD& shop = OpenShop({1, 2, 3, 4, 5}, 100000);
    EXPECT_FALSE(BuyPressable(shop)) << "only boss cars are locked";
    ShopHUD& poor = OpenShop({}, 999);
    EXPECT_FALSE(BuyPressable(poor));
    poor.RandomItemUnlocker();
    EXPECT_EQ(TheProfile().TotalCoin(), 999);
}

// The event name keeps its +100 although the reward is tuned to 250: the name is a fixed label,
// not the amount. The reward lifts 999 to 1249 and so past the price of 1000, which turns the
// button on.
TEST_F(ShopTest, CoinAdvertPaysItsRewardUnderItsFixedName) {
    // Set before the shop is built and opened, so the button's caption already shows the tuned
    // amount.
    TheSession().tuning.Set("shopRewardMoney", "250");
    ShopHUD& shop = OpenShop({}, 999);
    ASSERT_FALSE(BuyPressable(shop));
    EXPECT_EQ(shop.watchAdGainCashText->text, "+250");
    shop.WatchAdHandleEvent();
    EXPECT_EQ(ads.requested, std::vector<RewardedAdsType>{RewardedAdsType::SHOP_MONEY});
    EXPECT_EQ(EventsNamed("user_collect_ads_+100"), 1);
    // Asking for the advert pays nothing yet; the coins arrive with Finish.
    EXPECT_EQ(TheProfile().TotalCoin(), 999);
    ads.Finish();
    EXPECT_EQ(TheProfile().TotalCoin(), 1249);
    Frame();
    EXPECT_TRUE(BuyPressable(shop));
}

TEST_F(ShopTest, LockedTilesPreviewBlackWithoutChoosingAndClosingUndoesTheBossTint) {
    ShopHUD& shop = OpenShop({2}, 0);
    // Car 4 is not owned, so the tap shows its mesh in black and hides that of car 0, while the
    // profile's choice stays at 0.
    TapTile(shop, 4);
    EXPECT_EQ(TheProfile().SelectedCarIndex(), 0);
    EXPECT_TRUE(Tile(shop, 4).carMesh->ActiveSelf());
    EXPECT_FALSE(Tile(shop, 0).carMesh->ActiveSelf());
    EXPECT_EQ(Tile(shop, 4).carMat->GetColor(engine::Material::kColor), engine::Color::black);

    TapTile(shop, 2);
    EXPECT_EQ(TheProfile().SelectedCarIndex(), 2);
    EXPECT_EQ(Tile(shop, 2).border->color, engine::Color::white);

    TapTile(shop, 9);  // a locked boss car
    EXPECT_EQ(bossSkin->GetColor(engine::Material::kColor), engine::Color::black);
    EXPECT_EQ(TheProfile().SelectedCarIndex(), 2);
    // The boss material is shared with the world outside the shop, so a tint left on it would
    // outlast the screen. Closing has to turn it from black back to white.
    shop.ShopPanelCloserHandleEvent();
    EXPECT_EQ(bossSkin->GetColor(engine::Material::kColor), engine::Color::white);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(shop.gameObject().ActiveSelf());
}

TEST_F(ShopTest, ThePreRaceShopButtonSwapsTheScreensAndClosingSwapsThemBack) {
    // Starts at 1 so that the reset to 0 on opening the shop can be seen.
    TheProfile().SetNewCarReady(1);
    TheProfile().SetUsername("Ada");  // no name prompt over the screen at level 3
    HUD& hud = StartScene(3);
    hud.PreRace()->AttachShop(ShopBuilder::Build(*world, {0, 0, 0}, nullptr));
    Frame();
    const auto point = widgets::PressPoint(hud.PreRace()->shopButton.Get());
    ASSERT_TRUE(point.has_value());
    Tap(*point);
    ShopHUD* shop = hud.PreRace()->shop.Get();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->gameObject().ActiveSelf());
    // The HUD is hidden by disabling its Canvas component, whereas the shop is hidden by
    // deactivating its whole object, hence the two kinds of check.
    EXPECT_FALSE(hud.GetComponent<engine::Canvas>()->Enabled());
    EXPECT_EQ(TheProfile().NewCarReady(), 0);
    EXPECT_EQ(EventsNamed("user_shop_open"), 1);

    TheProfile().SetTotalCoin(777);  // as if an advert paid while the shop was open
    shop->ShopPanelCloserHandleEvent();
    EXPECT_FALSE(shop->gameObject().ActiveSelf());
    EXPECT_TRUE(hud.GetComponent<engine::Canvas>()->Enabled());
    // The HUD's cash text must be refreshed by the close, because the coins changed while its
    // canvas was off.
    EXPECT_EQ(hud.cashText->text, "777");
}

TEST_F(ShopTest, EscapeClosesTheShopEvenMidFlashAndOpensNothingBehindIt) {
    TheProfile().SetUsername("Ada");  // no name prompt over the screen at level 3
    HUD& hud = StartScene(3);
    TheProfile().CarUnlockKeys(GameManager::kCarCount);
    hud.PreRace()->AttachShop(ShopBuilder::Build(*world, {0, 0, 0}, nullptr));
    Frame();
    // Exactly the price, the smallest amount that can still buy.
    TheProfile().SetTotalCoin(hud.PreRace()->shop->rareCost);
    const auto button = widgets::PressPoint(hud.PreRace()->shopButton.Get());
    ASSERT_TRUE(button.has_value());
    Tap(*button);
    ShopHUD* shop = hud.PreRace()->shop.Get();
    ASSERT_NE(shop, nullptr);
    Frame();
    PressBuy(*shop);
    ASSERT_TRUE(shop->LotteryRunning());
    // The winner is already the selected car at this point, so it can be read before the flash
    // ends.
    const int won = TheProfile().SelectedCarIndex();
    PressEscape();
    EXPECT_FALSE(shop->gameObject().ActiveSelf());
    EXPECT_FALSE(shop->LotteryRunning()) << "the draw ends with the close";
    EXPECT_FALSE(Tile(*shop, won).isLocked);
    EXPECT_TRUE(hud.GetComponent<engine::Canvas>()->Enabled());
    // PressEscape runs two frames, so a settings panel opened by the returning HUD in the frame
    // after the close would be caught too.
    EXPECT_FALSE(TheRace().settings->settingsPanel->ActiveInHierarchy()) << "the same Escape opened the settings";
}

// Whatever the shop put into the world must leave with it: a preview left standing on the start
// line is a second car in the race.
TEST_F(ShopTest, ClosingHidesTheTurntableAndEveryPreviewHoweverTheShopCloses) {
    struct Case {
        const char* how;
        // Plain function pointers suffice because the lambdas in the table capture nothing;
        // whatever they need comes in as arguments.
        void (*close)(ShopTest&, ShopHUD&);
    };
    const Case cases[] = {
        {"its X", [](ShopTest&, ShopHUD& shop) { shop.ShopPanelCloserHandleEvent(); }},
        {"the canvas deactivated", [](ShopTest&, ShopHUD& shop) { shop.gameObject().SetActive(false); }},
    };
    // Both rounds share one world, so each destroys its shop at the end and the next starts
    // without it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ShopHUD& shop = OpenShop({2}, 0);
        TapTile(shop, 4);
        ASSERT_TRUE(shop.platform && shop.platform->ActiveInHierarchy());
        ASSERT_TRUE(Tile(shop, 4).carMesh->ActiveInHierarchy());
        c.close(*this, shop);
        Frame();
        for (const auto& tile : shop.shopItems) {
            EXPECT_FALSE(tile->carMesh->ActiveInHierarchy()) << "the preview of car " << tile->index << " stays";
        }
        shop.Open();
        Frame();
        // Car 4 was previewed but not chosen, so reopening must show the selected car rather than
        // the last preview.
        EXPECT_TRUE(Tile(shop, TheProfile().SelectedCarIndex()).carMesh->ActiveInHierarchy())
            << "reopening shows the turntable again";
        // Relies on Destroy taking effect no earlier than the next frame, as the shop is still
        // read on the next line. The reference to the turntable is copied out first because the
        // shop is gone after Frame, and it turns false once its object is destroyed.
        world->Destroy(&shop.gameObject());
        const engine::Ref<engine::GameObject> table = shop.platform;
        Frame();
        EXPECT_FALSE(table) << "the turntable outlives its shop";
    }
}

// The X pressed mid-flash: the draw was paid for and chosen at the press, so the close keeps both
// and lets the next visit draw again.
TEST_F(ShopTest, ClosingMidFlashKeepsThePaidCarAndTheNextVisitCanDrawAgain) {
    // Enough for two draws and no more: 2500, then 1500 after the first and 500 after the second.
    ShopHUD& shop = OpenShop({}, 2500);
    PressBuy(shop);
    RunSeconds(0.15f);
    ASSERT_TRUE(shop.LotteryRunning());
    const int won = TheProfile().SelectedCarIndex();
    // Car 0 is owned from the start and cannot be drawn, so a 0 here would mean that the press
    // chose nothing.
    ASSERT_NE(won, 0);
    shop.ShopPanelCloserHandleEvent();
    EXPECT_FALSE(shop.LotteryRunning());
    EXPECT_EQ(TheProfile().TotalCoin(), 1500);
    EXPECT_TRUE(CarsOwnedBy(TheProfile())[static_cast<size_t>(won)]);
    EXPECT_FALSE(Tile(shop, won).isLocked);
    // The flash is cut off within its first 0.2 s step, so the highlight it had set must be
    // cleared by the close.
    for (const auto& tile : shop.shopItems) EXPECT_EQ(tile->background->color, shop.passiveColor) << tile->index;

    shop.Open();
    Frame();
    ASSERT_TRUE(BuyPressable(shop)) << "the button stays dead with coins and candidates left";
    PressBuy(shop);
    EXPECT_EQ(TheProfile().TotalCoin(), 500);
    EXPECT_EQ(EventsNamed("user_shop_newCarUnlock"), 2);
}

}  // namespace
}  // namespace game
