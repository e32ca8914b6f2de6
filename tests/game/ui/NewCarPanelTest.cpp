/*
 * Checks the offer of a new car that comes between a boss win and the result panel. FinishRace
 * brings the scene to the start of the result routine, and the tests let time run until the offer
 * or the result panel should be there. From the offer they either press the way on or claim the
 * car, with the scripted advert finished or skipped by hand. The outcome is read from the panels,
 * the owned and selected cars and the events sent.
 */
#include "game/ui/NewCarPanel.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/RenderTextureSource.h"
#include "game/vehicle/CarContent.h"
#include "game/vehicle/CarPortrait.h"

#include "engine/ui/Button.h"
#include "game/economy/CarOwnership.h"
#include "game/session/GameManager.h"
#include "game/vehicle/CarContent.h"
#include "game/vehicle/CarPortrait.h"
#include "tests/game/economy/EconomyFixture.h"
#include "tests/game/ui/HudFixture.h"

namespace game {
namespace {

// The result routine after a race, with the profile as a win (or a loss) left it.
class NewCarPanelTest : public test::HudFixture {
protected:
    // Takes the level the profile holds after the race: a win on level 5 leaves 6, while a loss
    // leaves 5. The status and the scripted adverts are set before the routine starts, so it runs
    // with both in place.
    HUD& FinishRace(int levelAfterRace, bool won) {
        HUD& hud = StartScene(levelAfterRace);
        TheProfile().SetLevelStatus(won ? 1 : 0);
        hud.Result()->newCarPanel->ads = &ads;
        hud.Result()->StartRoutine(hud.Result()->Delay(won));
        return hud;
    }
    // Taps the point on the screen instead of calling the handler, so the press takes the player's
    // path through the input. A failed ASSERT here leaves only this helper; the calling test goes
    // on.
    void PressWayOn(HUD& hud) {
        const auto point = hud.Result()->newCarPanel->WayOnScreenPoint();
        ASSERT_TRUE(point.has_value());
        Tap(*point);
    }
    static bool Offered(HUD& hud) { return hud.Result()->newCarPanel->gameObject().ActiveInHierarchy(); }

    test::ScriptedRewardedAds ads;
};

TEST_F(NewCarPanelTest, BossWinOffersItsCarAndDecliningOpensTheResultPanel) {
    HUD& hud = FinishRace(6, true);
    RunSeconds(0.6f);
    ASSERT_TRUE(Offered(hud));
    EXPECT_EQ(hud.Result()->newCarPanel->newCarIndex, 6);
    // The picture is the offered car's own, not a glyph.
    const auto* picture =
        dynamic_cast<const engine::RenderTextureSource*>(hud.Result()->newCarPanel->newCarPanelIcon->texture.get());
    // The cast gives null for any other kind of texture, and the lines below dereference it.
    ASSERT_NE(picture, nullptr) << "the offer shows no picture of the car";
    const engine::Bitmap& shown = picture->GetTexture()->Pixels();
    // The expected picture is painted afresh at the size of the one shown, so the comparison needs
    // no stored image and holds for other picture sizes.
    EXPECT_EQ(shown.Bytes(), CarPortrait::Paint(CarContent::Cars()[6], {shown.Width(), shown.Height()}).Bytes());
    EXPECT_FALSE(hud.Result()->newCarPanel->WayOnScreenPoint().has_value()) << "no way out before 1.25 s";
    // The offer opened within the first 0.6 s, so another 1.3 s is past the 1.25 s wait wherever
    // in that time it opened.
    RunSeconds(1.3f);
    EXPECT_FALSE(Shown(hud.Result()->victoryPanel)) << "the result panel waits behind the offer";
    PressWayOn(hud);
    EXPECT_FALSE(Offered(hud));
    EXPECT_TRUE(Shown(hud.Result()->victoryPanel));
    EXPECT_EQ(EventsNamed("user_declined_car"), 1);
    EXPECT_FALSE(CarsOwnedBy(TheProfile())[6]);
}

TEST_F(NewCarPanelTest, ClaimByAdvertMakesItThePlayersCarAndLeadsOnToThePrize) {
    HUD& hud = FinishRace(11, true);
    RunSeconds(0.6f);
    ASSERT_TRUE(Offered(hud));
    ASSERT_EQ(hud.Result()->newCarPanel->newCarIndex, 7);
    hud.Result()->newCarPanel->NewCarClaimHandleEvent();
    ASSERT_EQ(ads.requested, std::vector<RewardedAdsType>{RewardedAdsType::GET_CAR});
    EXPECT_EQ(TheProfile().SelectedCarIndex(), 0) << "nothing before the advert has been watched";
    // The claim only asks for the advert. The car changes hands when the advert finishes, which is
    // why the selection is checked on both sides of this call.
    ads.Finish();
    EXPECT_EQ(TheProfile().SelectedCarIndex(), 7);
    EXPECT_TRUE(CarsOwnedBy(TheProfile())[7]);
    EXPECT_EQ(hud.Result()->newCarPanel->title->text, "NEW CAR!");
    EXPECT_FALSE(hud.Result()->newCarPanel->newCarPanelClaim->GetComponent<engine::Button>()->Interactable());
    bool sent = false;
    // Each claim event overwrites the result, so the last one in the list decides.
    for (const AnalyticsEvent& e : events.Events()) {
        if (e.name == "user_claimed_car") sent = e.params.Strings().at("claimedCarIndex") == "car7";
    }
    EXPECT_TRUE(sent);
    RunSeconds(1.3f);
    PressWayOn(hud);
    EXPECT_TRUE(Shown(hud.Result()->victoryPanel));
    // A claimed offer is left by the same way on as a declined one, so this shows that the panel
    // tells the two apart.
    EXPECT_EQ(EventsNamed("user_declined_car"), 0);
}

TEST_F(NewCarPanelTest, SkippedAdvertLeavesTheOfferOpen) {
    HUD& hud = FinishRace(6, true);
    RunSeconds(0.6f);
    hud.Result()->newCarPanel->NewCarClaimHandleEvent();
    ads.Skip();
    EXPECT_TRUE(Offered(hud));
    EXPECT_FALSE(CarsOwnedBy(TheProfile())[6]);
    // The button must work again after a skipped advert, or the open offer could not be taken.
    EXPECT_TRUE(hud.Result()->newCarPanel->newCarPanelClaim->GetComponent<engine::Button>()->Interactable());
}

TEST_F(NewCarPanelTest, NoOfferGoesStraightToTheResultPanel) {
    struct Case {
        const char* what;
        int levelAfterRace;
        bool won;
        bool allOwned;
    };
    const Case cases[] = {
        {"a loss on a boss level", 5, false, false},
        {"a plain level", 8 - 1, true, false},
        {"every car owned", 6, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest sets the fixture up once per test, so the loop does it by hand to keep one case's
        // cars and level out of the next.
        TearDown();
        SetUp();
        TheProfile().CarUnlockKeys(GameManager::kCarCount);
        if (c.allOwned) {
            // Despite the key's name, the value 1 stands for an owned car here.
            for (int car = 0; car < GameManager::kCarCount; ++car) store.SetInt(Profile::CarLockedKey(car), 1);
        }
        HUD& hud = FinishRace(c.levelAfterRace, c.won);
        RunSeconds(1.0f);
        EXPECT_FALSE(Offered(hud));
        // The first second covers the time at which an offer opens in the tests above. After the
        // next one the result panel must have come without a tap.
        RunSeconds(1.0f);
        EXPECT_TRUE(Shown(hud.Result()->victoryPanel));
    }
}

}  // namespace
}  // namespace game
