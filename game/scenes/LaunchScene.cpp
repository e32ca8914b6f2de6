/*
 * Builds the launch scene's objects in code and hands their captions, button and panel to the two
 * components that use them. OfflineHUD sits on the canvas and holds the coin, level and payout
 * widgets; OfflineProgress sits on an object of its own, holds the two time captions and points
 * back to the OfflineHUD. Both must exist before the payout panel is built, since that step writes
 * into their fields.
 */
#include "game/scenes/LaunchScene.h"

#include "engine/core/World.h"
#include "game/economy/OfflineHUD.h"
#include "game/economy/OfflineProgress.h"
#include "game/scenes/GameScenes.h"
#include "game/session/GameManager.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {

using namespace widgets;
using engine::Color;
using engine::GameObject;

const Color kBackdrop = Color::FromHex(0x10131C);

// The payout panel: what the time away earned and the button that banks it.
void BuildPayoutPanel(engine::World& world, GameObject* canvas, OfflineHUD& screen, OfflineProgress& progress) {
    GameObject* panel = Panel(world, "OfflineEarningPanel", canvas, Centre({0, -120}, {980, 1140}), 64);
    Icon(world, "Clock", panel, At({0.5f, 1}, {0.5f, 0.5f}, {0, -150}, {170, 170}), "clock-o", kGold);
    Caption(world, "Title", panel, At({0.5f, 1}, {0.5f, 0.5f}, {0, -320}, {900, 120}), "WELCOME BACK!", 96,
            Color::white);
    Caption(world, "Subtitle", panel, At({0.5f, 1}, {0.5f, 0.5f}, {0, -420}, {900, 70}), "YOUR GARAGE EARNED", 52,
            kDim);

    GameObject* gain = Rect(world, "Gain", panel, Centre({0, -20}, {720, 200}));
    AddImage(gain, Shape::RoundedRectangle, Color(1, 1, 1, 0.07f), 100);
    // The coin covers x 36 to 176 of the 720-wide row; the amount, 520 wide and centred 80 right
    // of the middle, covers 180 to 700, so only 4 units part them.
    Coin(world, gain, At({0, 0.5f}, {0, 0.5f}, {36, 0}, {140, 140}));
    screen.offlineGainText =
        Caption(world, "OfflineGainText", gain, Centre({80, 0}, {520, 170}), "0", 130, Color::white);

    progress.denemeText = Caption(world, "TimeAway", panel, Centre({0, -190}, {900, 60}), "", 40, kDim);
    progress.sonKayit = Caption(world, "LastVisit", panel, Centre({0, -250}, {900, 50}), "", 34, Color(1, 1, 1, 0.35f));

    // The click handler holds a weak handle: once the screen is destroyed, Get() gives null and a
    // click does nothing.
    GameObject* claim = PillButton(world, "ClaimButton", panel, Centre({0, -420}, {640, 170}), "CLAIM", 84, kGreen,
                                   [ref = engine::Ref<OfflineHUD>(&screen)] {
                                       if (OfflineHUD* s = ref.Get()) s->HandleEventOfflineEarningClaimButton();
                                   });
    screen.claimButton = claim;
    screen.offlineEarningPanel = panel;
    // Starts hidden; the pointer stored above still reaches the panel while it is inactive.
    panel->SetActive(false);
}

}  // namespace

void BuildLaunchScene(engine::World& world) {
    // Objects wake in creation order, so the profile is filled in before the screen's components
    // wake.
    world.CreateObject("GameManager")->AddComponent<GameManager>();

    GameObject* canvas = ScreenCanvas(world, "Launch Canvas");
    AddImage(canvas, Shape::Rectangle, kBackdrop);

    Caption(world, "Logo", canvas, At({0.5f, 1}, {0.5f, 1}, {0, -260}, {1100, 220}), "REDLINE", 200, kAccent);
    GameObject* coins = Panel(world, "CoinCounter", canvas, At({1, 1}, {1, 1}, {-40, -46}, {360, 118}), 59);
    Coin(world, coins, At({0, 0.5f}, {0, 0.5f}, {14, 0}, {90, 90}));

    auto* screen = canvas->AddComponent<OfflineHUD>();
    // Right-aligned with its edge fixed 30 units inside the counter, so a longer number grows left
    // towards the coin.
    screen->coinText = Caption(world, "CoinText", coins, At({1, 0.5f}, {1, 0.5f}, {-30, 0}, {230, 100}), "0", 64,
                               Color::white, engine::TextAnchor::MiddleRight);
    screen->levelText = Caption(world, "LevelText", canvas, At({0.5f, 1}, {0.5f, 1}, {0, -520}, {900, 110}), "LEVEL 1",
                                84, Color::white);

    GameObject* keeper = world.CreateObject("OfflineProgress");
    auto* progress = keeper->AddComponent<OfflineProgress>();
    progress->launchScreen = screen;
    BuildPayoutPanel(world, canvas, *screen, *progress);
    // The launch scene loads once a run, so the notice is made once.
    SaveNotice::Build(world);
}

}  // namespace game
