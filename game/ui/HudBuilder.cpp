/*
 * Builds the whole race HUD in code: one canvas that carries the screen components, with a tree of
 * widgets beneath it. Build adds the components first, then runs one builder per part of the
 * screen; each builder creates widgets, binds their buttons to screen methods through Call, and
 * stores handles in the screens' fields. The order of the builders decides what is drawn on top,
 * and also matters for data, because later builders read handles that earlier ones stored.
 * Optional panels are left inactive when built. The shift panels are made by a separate call,
 * which fills the readouts from a table.
 */
#include "game/ui/HudBuilder.h"

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/IconGlyphs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdScreen.h"
#include "game/controls/ShiftPatternBuilder.h"
#include "game/race/RaceContext.h"
#include "game/track/StartLights.h"
#include "game/track/TLight.h"
#include "game/ui/ExplodePanel.h"
#include "game/ui/HUD.h"
#include "game/ui/NewCarPanel.h"
#include "game/ui/NitroScreen.h"
#include "game/ui/OverheatWarning.h"
#include "game/ui/UpgradePanel.h"
#include "game/ui/UpgradePanelBuilder.h"
#include "game/ui/PreRaceScreen.h"
#include "game/ui/RaceReadouts.h"
#include "game/ui/ResultCard.h"
#include "game/ui/Widgets.h"
#include "game/ui/PausePanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/RaceSummary.h"
#include "game/ui/ShiftRatingLabel.h"

// Sections: palette and helpers · pre-race screen · race layout · start lights · tachometer ·
// result panel · banner · settings and name.

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;

// --- palette and helpers ---

using namespace widgets;

// The scene's own reference: screens taller than every aspect band keep it.
constexpr glm::vec2 kSceneReference = kCanvasReference;
// Fits the level strip: a 110-unit knob stands inside the 170-unit layout row, which itself stands
// inside the 210-unit strip.
constexpr glm::vec2 kKnobSize{110.0f, 110.0f};
// The dial's rings, tick and digit radii and needle length are fractions of this, but tick sizes,
// ring thicknesses and fonts are fixed units, so a new size needs those looked at as well.
constexpr float kTachoSize = 460.0f;
// The needle lies at +90° (left) at rest and sweeps to −90° (right) at the red line.
constexpr int kTachoTicks = 9;
// Share of the half-circle sweep painted red: 0.18 of 180° is the last 32.4°. The ring segments
// and the tick colours both derive from it, so they stay in step when it changes.
constexpr float kRedZone = 0.18f;

// Serves both as the key the template is registered under and as the name of the object it makes.
constexpr const char* kLevelCircleKnob = "LevelCircleKnob";
constexpr const char* kFlyingCoin = "FlyingCoin";
constexpr glm::vec2 kFlyingCoinSize{84.0f, 84.0f};
// The player and up to three opponents.
constexpr int kRankingRows = 4;
// The strip the banner covers along the bottom edge, and the lowest a control may go.
constexpr float kBannerHeight = HouseAdScreen::kBannerHeight;
// Taken from the ad screen's own constants, so a taller banner lifts the upgrade panel, the gear
// holder and the tachometer together.
constexpr float kAboveBanner = HouseAdScreen::kBannerHeight + HouseAdScreen::kBannerClearance;
// The dark rim of the race captions that stand over the 3D view.
constexpr float kCaptionOutline = 5.0f;

// The HUD and its screens, as the builders fill them.
struct Screens {
    // The members are references, so a builder that receives a const Screens& can still write into
    // the screens: constness stops at the reference. It also means a Screens value must be created
    // with all of its components already in place.
    HUD& hud;
    PreRaceScreen& preRace;
    RaceReadouts& readouts;
    ResultCard& result;
    NitroScreen& nitro;
    ExplodePanel& explode;
};

// Handlers reach a screen through a weak reference: a stale click after a reload does nothing.
template <class Screen>
auto Call(Screen& screen, void (Screen::*method)()) {
    // The lambda holds the weak reference and the member pointer by value, so it can outlive the
    // builder's stack frame. It suits only methods that take nothing and return nothing.
    return [ref = engine::Ref<Screen>(&screen), method] {
        if (Screen* s = ref.Get()) (s->*method)();
    };
}

// --- pre-race screen ---

void BuildTapToPlay(engine::World& world, GameObject* canvas, const Screens& screens) {
    // Full screen and invisible, so a tap anywhere outside the buttons starts the race.
    GameObject* panel = Rect(world, "TapToPlayPanel", canvas, Fill());
    // Zero alpha only makes the image invisible; the raycastTarget flag set next is what lets it
    // receive the tap.
    Image* area = AddImage(panel, Shape::Rectangle, Color(0.0f, 0.0f, 0.0f, 0.0f));
    area->raycastTarget = true;
    panel->AddComponent<engine::Button>()->onClick.AddListener(
        Call(screens.preRace, &PreRaceScreen::TapToPlayHandleEvent));
    // The prompt below is a child of this panel, so switching the panel off hides the prompt and
    // stops the taps in one step.
    screens.preRace.ttpPanel = panel;

    // Places read as anchor, pivot, offset, size, with y growing upward: this one hangs its centre
    // at half the width and 34% of the height. The shadow is created before the label so that it
    // is drawn underneath, shifted 6 units right and 6 down.
    GameObject* prompt = Rect(world, "TapToPlayPrompt", panel, At({0.5f, 0.34f}, {0.5f, 0.5f}, {0, 0}, {960, 260}));
    Caption(world, "Shadow", prompt, Centre({6, -6}, {960, 160}), "TAP TO PLAY", 120, Color(0, 0, 0, 0.45f));
    Caption(world, "Label", prompt, Centre({0, 0}, {960, 160}), "TAP TO PLAY", 120, Color::white);
    Icon(world, "Finger", prompt, Centre({0, -150}, {110, 110}), "hand-pointer-o", kGold);
    screens.preRace.tapToPlayPrompt = prompt->GetComponent<RectTransform>();
    // A slow breath draws the eye; it goes with the prompt.
    engine::Tweens::Scale(prompt->transform(), 1.07f, 0.7f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
}

// Returns the counter's coin, where flying coins land.
RectTransform* BuildTopBar(engine::World& world, GameObject* canvas, const Screens& screens) {
    // The pause button uses the same corner, offset and size, so a change to this place belongs
    // there too.
    screens.preRace.settingsButton =
        RoundButton(world, "SettingsButton", canvas, At({0, 1}, {0, 1}, {40, -40}, {130, 130}), "cog", kPanel,
                    Call(screens.preRace, &PreRaceScreen::SettingsButtonHandleEvent));

    // The last argument is the corner radius; 59 is half of the 118 height, which rounds the ends
    // into a full pill. The other bars follow the same rule, such as 9 for the 18-unit slider and
    // 17 for the 34-unit progress bar.
    GameObject* coins = Panel(world, "CoinCounter", canvas, At({1, 1}, {1, 1}, {-40, -46}, {360, 118}), 59);
    // Must stay a direct child of the counter, because Build takes this coin's parent to raise the
    // whole counter above the result card. The mark is a sibling, centred on the coin by
    // arithmetic: 14 of inset plus half of 90 gives 59.
    Image* coin = Picture(world, "Coin", coins, At({0, 0.5f}, {0, 0.5f}, {14, 0}, {90, 90}), Shape::Circle, kGold);
    Icon(world, "CoinMark", coins, At({0, 0.5f}, {0.5f, 0.5f}, {59, 0}, {56, 56}), "usd", kCoinMark);
    // SettingsPanel is later given this same text, so BuildSettings has to run after this builder.
    screens.hud.cashText = Caption(world, "CashText", coins, At({1, 0.5f}, {1, 0.5f}, {-30, 0}, {230, 100}), "0", 64,
                                   Color::white, TextAnchor::MiddleRight);

    screens.preRace.t_Level = Caption(world, "LevelText", canvas, At({0.5f, 1}, {0.5f, 1}, {0, -52}, {560, 110}),
                                      "LEVEL 1", 84, Color::white);
    return coin->GetComponent<RectTransform>();
}

// The bar and the row of knobs are two separate objects with the same centre and the same 800-unit
// width, so knobs laid out from the left stand on the bar. The row is made second and is therefore
// drawn over it.
void BuildLevelStrip(engine::World& world, GameObject* canvas, const Screens& screens) {
    GameObject* strip = Panel(world, "StructurePanel", canvas, At({0.5f, 1}, {0.5f, 1}, {0, -196}, {1000, 210}), 48);
    screens.preRace.structurePanel = strip;

    GameObject* sliderObject = Rect(world, "StructureSlider", strip, Centre({0, 0}, {800, 18}));
    AddImage(sliderObject, Shape::RoundedRectangle, kTrack, 9);
    GameObject* fillArea = Rect(world, "FillArea", sliderObject, Fill());
    Image* fill = Picture(world, "Fill", fillArea, Fill(), Shape::RoundedRectangle, kGreen, 9);
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    // The slider is given the fill's rectangle, so the fill has to exist before this point; no
    // handle is set, since this bar only shows progress.
    slider->fillRect = fill->GetComponent<RectTransform>();
    screens.preRace.structureSlider = slider;

    GameObject* row = Rect(world, "StructureLayout", strip, Centre({0, 0}, {800, 170}));
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = TextAnchor::MiddleLeft;
    screens.preRace.structureLayout = layout;

    // The position in this list is the meaning of each sprite, so a new state goes at the end and
    // the existing entries keep their places.
    screens.preRace.knobSprites = {
        UiSprite{Shape::Circle, kGold},                     // current boss level
        UiSprite{Shape::Circle, kAccent},                   // current level
        UiSprite{Shape::Circle, kGreen},                    // passed
        UiSprite{Shape::Circle, Color::FromHex(0x7A1E24)},  // boss ahead
        UiSprite{Shape::Circle, Color::FromHex(0x3A3F4B)},  // level ahead
    };
}

void BuildBottomPanel(engine::World& world, GameObject* canvas, const Screens& screens) {
    // The upgrade buttons go in here; the shop button rides on its top right corner.
    // It stands clear of the banner strip along the bottom edge.
    GameObject* bottom =
        Rect(world, "BottomUpgradePanel", canvas, {{0, 0}, {1, 0}, {0.5f, 0}, {0, kAboveBanner}, {-80, 380}});
    // Everything built below, the shop button included, is a child of this panel, so it shows only
    // while both the panel and the child itself are active.
    bottom->SetActive(false);
    screens.preRace.bottomUpgradePanel = bottom;
    // The same upgrade panel is published twice, to the pre-race screen and to the race context;
    // replacing it means updating both.
    UpgradePanel& upgrades = UpgradePanelBuilder::Build(world, *bottom);
    screens.preRace.upgradePanel = &upgrades;
    Race(world).upgradePanel = &upgrades;

    // Anchored to the panel's top right corner with its pivot at its own bottom right, so the
    // 30-unit offset leaves a gap between the panel's top edge and the button's bottom edge.
    GameObject* shop = Rect(world, "ShopButton", bottom, At({1, 1}, {1, 0}, {0, 30}, {150, 150}));
    AddImage(shop, Shape::RoundedRectangle, kPanel, 45)->raycastTarget = true;
    shop->AddComponent<engine::Button>()->onClick.AddListener(
        Call(screens.preRace, &PreRaceScreen::ShopButtonHandleEvent));
    // The first child is the new-car badge.
    Image* badge =
        Picture(world, "NewCarBadge", shop, At({1, 1}, {0.5f, 0.5f}, {-14, -14}, {54, 54}), Shape::Circle, kRed);
    // A child of the badge rather than of the button, so it appears and disappears with the badge
    // and leaves the button's child order alone.
    Caption(world, "Mark", &badge->gameObject(), Fill(), "!", 40, Color::white);
    badge->gameObject().SetActive(false);
    Icon(world, "Cart", shop, Centre({0, 0}, {84, 84}), "shopping-cart", Color::white);
    shop->SetActive(false);
    screens.preRace.shopButton = shop;

    // Index 0 is off and index 1 is on. BuildSettings copies this list and ToggleRow reads index
    // 1, so it has to be filled before the settings are built.
    screens.preRace.onoffSprites = {
        UiSprite{Shape::Icon, Color::FromHex(0x6A707E), engine::IconGlyphs::Find("toggle-off")},
        UiSprite{Shape::Icon, kGreen, engine::IconGlyphs::Find("toggle-on")},
    };
}

// --- race layout ---

void BuildProgressBar(engine::World& world, GameObject* canvas, const Screens& screens) {
    // Anchors 0 to 1 stretch it across the canvas, and a width of -120 takes 60 units off each
    // side. Build later hands this same object to the race context as the area for further
    // progress bars.
    GameObject* upper = Rect(world, "UpperPanel", canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -190}, {-120, 120}});
    screens.readouts.upperPanel = upper;

    GameObject* bar = Rect(world, "PlayerProBar", upper, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-40, 0}, {-120, 34}});
    AddImage(bar, Shape::RoundedRectangle, kTrack, 17);
    GameObject* fillArea = Rect(world, "FillArea", bar, Fill());
    Image* fill = Picture(world, "Fill", fillArea, Fill(), Shape::RoundedRectangle, kAccent, 17);
    GameObject* handleArea = Rect(world, "HandleArea", bar, Fill());
    // Stretched to the bar's height and 50 units taller: 34 + 50 gives 84, equal to the width, so
    // the car icon gets a square. The offset lifts it 8 units above the bar's middle line.
    GameObject* handle = Rect(world, "Handle", handleArea, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 8}, {84, 50}});
    Icon(world, "Car", handle, Fill(), "car", Color::white);
    auto* slider = bar->AddComponent<engine::Slider>();
    // Fill and handle are both given to the slider, so one value moves the coloured bar and the
    // car together.
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    screens.readouts.playerProBar = slider;

    Icon(world, "Finish", upper, At({1, 0.5f}, {1, 0.5f}, {0, 0}, {90, 90}), "flag-checkered", Color::white);
}

void BuildCaptions(engine::World& world, GameObject* canvas, const Screens& screens) {
    // Starts with no text and zero alpha, so nothing shows until both have been set.
    Text* hint = Caption(world, "GearUpAndDownText", canvas, At({0.5f, 0.63f}, {0.5f, 0.5f}, {0, 0}, {1000, 170}), "",
                         118, Color(1.0f, 1.0f, 1.0f, 0.0f));
    screens.readouts.gearUpAndDownText = hint;

    hint->outlineWidth = kCaptionOutline;
    Text* stop = Caption(world, "EngineStopText", canvas, At({0.5f, 0.56f}, {0.5f, 0.5f}, {0, 0}, {1100, 150}),
                         "ENGINE STOPPED!", 92, kRed);
    // White, as the car sets it, over sky, grandstand or asphalt: the rim keeps it readable.
    stop->outlineWidth = kCaptionOutline;
    screens.readouts.engineStopText = stop;

    // The button belongs to the readouts for showing and hiding, while its click goes to the
    // result card, which owns the retry logic. The settings cog and the pause button share this
    // corner slot and are built later, so they draw over it.
    screens.readouts.retryButton =
        RoundButton(world, "RetryButton", canvas, At({0, 1}, {0, 1}, {40, -40}, {130, 130}), "refresh", kPanel,
                    Call(screens.result, &ResultCard::RetryButtonHandleEvent));

    // The shift patterns and the swipe panel live here, clear of the banner: the lowest gates and
    // the tutorial finger's hand below them included.
    GameObject* gears =
        Rect(world, "GearPanelHolder", canvas, At({0.5f, 0}, {0.5f, 0}, {0, kAboveBanner}, {1100, 720}));
    // Left empty here. BuildShiftPanels does not look this holder up; it builds under whatever
    // transform its caller passes.
    screens.readouts.gearPanelHolder = gears;
}

// --- start lights ---

void BuildStartLights(engine::World& world, GameObject* canvas, const Screens& screens) {
    GameObject* housing = Rect(world, "TrafficLight", canvas, At({0.5f, 0.64f}, {0.5f, 0.5f}, {0, 0}, {220, 600}));
    // Inactive before its parts: the sequence runs when the HUD shows it, not when it is made.
    housing->SetActive(false);
    AddImage(housing, Shape::RoundedRectangle, Color::FromHex(0x0B0C10, 0.94f), 70);
    // Added before the lamps because the loop below writes each lamp into its array and takes the
    // starting colour from its unlitColor.
    auto* lights = housing->AddComponent<StartLights>();
    housing->AddComponent<TLight>();
    for (int i = 0; i < StartLights::kLampCount; ++i) {
        // Lamps go from top to bottom: indexes 0, 1 and 2 land at 180, 0 and -180 in the 600-unit
        // housing. An index of 3 would land at -360, below the housing's edge at -300, so more
        // lamps need a new spacing.
        const float y = 180.0f - 180.0f * static_cast<float>(i);
        // The rim is made before its lamp and is 14 units wider, so 7 units of it show all around.
        Picture(world, "LampRim" + std::to_string(i), housing, Centre({0, y}, {164, 164}), Shape::Circle,
                Color(1.0f, 1.0f, 1.0f, 0.08f));
        lights->lamps[static_cast<size_t>(i)] = Picture(world, "Lamp" + std::to_string(i), housing,
                                                        Centre({0, y}, {150, 150}), Shape::Circle, lights->unlitColor);
    }
    screens.readouts.trafficLight = housing;
}

// --- tachometer ---

glm::vec2 DialDirection(float degreesFromUp) {
    // Angles count counter-clockwise from straight up, the same sense as a positive z rotation:
    // 90° gives (-1, 0), left; 0° gives (0, 1), up; -90° gives (1, 0), right. One angle can
    // therefore both place a mark and turn it.
    const float r = glm::radians(degreesFromUp);
    return {-std::sin(r), std::cos(r)};
}

// Builds the overheat tint, the dial and the shift rating. The tint is a separate full-screen
// sibling of the dial, yet its component also receives the caption made near the end, so the two
// parts belong together.
void BuildTachometer(engine::World& world, GameObject* canvas, const Screens& screens) {
    const float s = kTachoSize;
    // The overheat tint lies under every widget of the race and takes no taps.
    GameObject* tint = Rect(world, "OverheatTint", canvas, Fill());
    auto* overheat = tint->AddComponent<OverheatWarning>();
    // Only red's colour channels are used; the alpha starts at zero, so activating the object
    // alone does not flash the screen.
    overheat->tint = AddImage(tint, Shape::Rectangle, Color(kRed.r, kRed.g, kRed.b, 0.0f));
    tint->SetActive(false);
    screens.readouts.overheatWarning = overheat;

    // Beside and just above the shift plate.
    GameObject* area = Rect(world, "SpeedoMeterArea", canvas, At({1, 0}, {1, 0}, {-36, kAboveBanner + 760}, {s, s}));
    // The extra 760 in the place above is the gear holder's height of 720 plus a gap of 40; both
    // start from kAboveBanner. If the holder grows, this number has to grow with it.
    screens.readouts.speedoMeterArea = area;

    Picture(world, "Face", area, Fill(), Shape::Circle, kPanel);
    Image* bezel = Picture(world, "Bezel", area, Fill(), Shape::Ring, kPanelEdge);
    bezel->ringThickness = 8.0f;

    // The scale: the upper half of a ring, red over its last stretch.
    const glm::vec2 scaleSize{s * 0.86f, s * 0.86f};
    // The fill counts a full circle, so half of it is the whole scale. This part starts at the
    // left and runs clockwise over the top for 0.5 × 0.82 = 0.41 of the circle, about 147.6°.
    Image* scale = Picture(world, "Scale", area, Centre({0, 0}, scaleSize), Shape::Ring, Color(1, 1, 1, 0.8f));
    scale->ringThickness = 14.0f;
    scale->fillMethod = Image::FillMethod::Radial360;
    scale->fillOrigin = Image::FillOrigin::Left;
    scale->fillClockwise = true;
    scale->fillAmount = 0.5f * (1.0f - kRedZone);
    // Starts from the opposite end and runs counter-clockwise for 0.09 of the circle, 32.4°, so it
    // meets the white part exactly: 147.6 + 32.4 = 180. The two rings share one size but the red
    // one is thicker.
    Image* redZone = Picture(world, "RedZone", area, Centre({0, 0}, scaleSize), Shape::Ring, kRed);
    redZone->ringThickness = 22.0f;
    redZone->fillMethod = Image::FillMethod::Radial360;
    redZone->fillOrigin = Image::FillOrigin::Right;
    redZone->fillClockwise = false;
    redZone->fillAmount = 0.5f * kRedZone;

    for (int i = 0; i < kTachoTicks; ++i) {
        // Runs from 0 at the first tick to 1 at the last. Dividing by one less than the count puts
        // a tick on both ends of the scale, and means the count must be at least 2.
        const float fraction = static_cast<float>(i) / static_cast<float>(kTachoTicks - 1);
        const float degrees = 90.0f - 180.0f * fraction;
        // The limit is 0.82 of the sweep. With nine ticks, tick 6 at 0.75 stays white and tick 7
        // at 0.875 turns red, so digits 7 and 8 are the red ones.
        const bool red = fraction > 1.0f - kRedZone;
        Image* tick =
            Picture(world, "Tick" + std::to_string(i), area, Centre(DialDirection(degrees) * (s * 0.36f), {8, 34}),
                    Shape::Rectangle, red ? kRed : Color::white);
        // Turning the upright bar by its own angle points its long side at the hub: tick 0 is
        // turned 90° and lies flat at the left. The digits are not rotated, so they stay upright.
        tick->transform().SetLocalRotation(engine::EulerDegrees({0, 0, degrees}));
        Caption(world, "Digit" + std::to_string(i), area, Centre(DialDirection(degrees) * (s * 0.27f), {70, 50}),
                std::to_string(i), 38, red ? kRed : kDim);
    }

    // The pivot sits 8% up the needle and is pinned to the dial's centre, so a rotation swings it
    // around the hub with a short tail behind. Of 202.4 units, about 186 reach outward, short of
    // the scale's outer radius of 197.8.
    GameObject* needle =
        Rect(world, "PlayerRpmBar", area, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.08f}, {0, 0}, {24, s * 0.44f}});
    Image* needleImage = AddImage(needle, Shape::Needle, kAccent);
    // Matches the first tick's angle, so the needle points at digit 0 from the first frame.
    needle->transform().SetLocalRotation(engine::EulerDegrees({0, 0, 90.0f}));
    screens.readouts.playerRpmBar = needleImage;
    // Made after the needle so that it covers the pivot; the smaller cap goes on top in turn.
    Picture(world, "Hub", area, Centre({0, 0}, {64, 64}), Shape::Circle, Color::FromHex(0x20242E));
    Picture(world, "HubCap", area, Centre({0, 0}, {30, 30}), Shape::Circle, kAccent);

    // The scale fills only the upper half of the dial, which leaves the space below the centre for
    // the speed: 0.2 × 460 puts it 92 units down.
    screens.readouts.kmhText =
        Caption(world, "KmhText", area, Centre({0, -s * 0.2f}, {300, 120}), "0", 104, Color::white);
    Caption(world, "KmhUnit", area, Centre({0, -s * 0.34f}, {200, 50}), "KM/H", 34, kDim);

    // The red-line warning; the car fades it in and out.
    Image* fire = Icon(world, "FireAnim", area, At({0.5f, 1}, {0.5f, 0}, {0, 10}, {110, 110}), "fire", kAccent);
    // Zero alpha and inactive are two separate switches, and both have to change before the icon
    // is seen.
    fire->color.a = 0.0f;
    fire->gameObject().SetActive(false);
    screens.readouts.fireAnim = fire;
    // The shift of -40 lines the caption's right edge up with the dial's: half of 540 less 40 is
    // 230, half of the dial. It spills over on the left only, away from the screen's edge. Its
    // bottom at 125 clears the fire icon, which spans 10 to 120 above the dial.
    Text* hot = Caption(world, "OverheatText", area, At({0.5f, 1}, {0.5f, 0}, {-40, 125}, {s + 80, 96}), "OVERHEATING!",
                        76, kRed);
    hot->outlineWidth = kCaptionOutline;
    hot->gameObject().SetActive(false);
    // Closes the link to the component made at the top of this function, so one object holds both
    // the tint and the caption.
    overheat->caption = hot;

    // The latest shift's rating, left of the dial at the needle's height: clear of the gear
    // hints and the stall caption in the middle of the screen and of the warning above the dial.
    GameObject* rating = Rect(world, "ShiftRating", area, At({0, 0.5f}, {1, 0.5f}, {-24, 60}, {440, 180}));
    auto* label = rating->AddComponent<ShiftRatingLabel>();
    label->plate = AddImage(rating, Shape::RoundedRectangle, kPanel, 36);
    // Keeps the panel colour's normal opacity as a separate value, because the plate's own alpha
    // is zeroed on the next line and could no longer supply it.
    label->plateAlpha = kPanel.a;
    label->plate->color.a = 0.0f;
    label->ratingText = Caption(world, "ShiftRatingText", rating, At({0.5f, 1}, {0.5f, 1}, {0, -10}, {440, 100}), "",
                                84, Color(1.0f, 1.0f, 1.0f, 0.0f));
    label->costText = Caption(world, "ShiftCostText", rating, At({0.5f, 0}, {0.5f, 0}, {0, 14}, {440, 64}), "", 46,
                              Color(1.0f, 1.0f, 1.0f, 0.0f));
}

// --- result panel ---

// Under the card, clear of its buttons: the race's time, speed, prize sum and best time, and
// the chart that opens over the card's upper half (its buttons stay in view and pressable).
void BuildRaceSummary(engine::World& world, GameObject* panel) {
    // Offsets are from the panel's centre. The strip spans -1040 to -740 and the card ends at
    // -720, so 20 units separate them.
    GameObject* strip = Panel(world, "RaceSummary", panel, Centre({0, -890}, {1020, 300}), 48);
    auto* summary = strip->AddComponent<RaceSummary>();
    // Columns are 270 apart, the width of a value, so neighbours touch without overlapping. The
    // last one ends at 175 + 135 = 310, and the chart button begins at 330.
    const float columns[] = {-365.0f, -95.0f, 175.0f};
    const char* heads[] = {"TIME", "FINISH", "BEST"};
    // Pointers to the summary's own fields, in the same order as the heads, so that one loop can
    // store each new caption in the right field. All three arrays must keep the same length and
    // order.
    engine::Ref<Text>* values[] = {&summary->timeText, &summary->speedText, &summary->bestText};
    for (int i = 0; i < 3; ++i) {
        Caption(world, std::string(heads[i]) + "Head", strip, Centre({columns[i], 95}, {260, 50}), heads[i], 36, kDim);
        *values[i] = Caption(world, std::string(heads[i]) + "Value", strip, Centre({columns[i], 35}, {270, 70}), "-",
                             56, Color::white);
    }
    // The best column shows "BEST 10.40 s"; its head says what beat it.
    summary->bestText->fontSize = 46;
    // Lies over the BEST head at nearly the same height, and is made after it so that it is drawn
    // on top when shown.
    GameObject* badge = Panel(world, "NewBest", strip, Centre({columns[2], 100}, {230, 56}), 28);
    if (Image* face = badge->GetComponent<Image>()) face->color = kGold;
    Caption(world, "Text", badge, Fill(), "NEW BEST", 36, kCoinMark);
    badge->SetActive(false);
    summary->newBestBadge = badge;
    summary->prizeText = Caption(world, "PrizeSum", strip, Centre({-95, -75}, {800, 70}), "", 50, kGold);

    // Spans -50 to 710 in the panel. The card's upper buttons reach no higher than -195 there,
    // which is what keeps them free to press. It is a sibling of the card, made later, so it draws
    // over it.
    GameObject* chart = Panel(world, "RaceChart", panel, Centre({0, 330}, {1060, 760}), 48);
    if (Image* face = chart->GetComponent<Image>()) face->color = Color::FromHex(0x0E1119, 0.97f);
    Caption(world, "Title", chart, At({0.5f, 1}, {0.5f, 1}, {0, -20}, {900, 60}), "SPEED AND ENGINE", 44, Color::white);
    // The plot takes its size from the summary component, so the area and whatever is drawn into
    // it share one figure.
    summary->chartArea = Rect(world, "Plot", chart, Centre({0, -40}, summary->chartSize));
    chart->SetActive(false);
    summary->chartPanel = chart;
    const engine::Ref<RaceSummary> self(summary);
    // One handler serves both the button that opens the chart and the one that closes it, since
    // each simply flips the state. The weak reference turns a click into nothing once the summary
    // is gone.
    auto toggle = [self] {
        if (RaceSummary* s = self.Get()) s->ToggleChart();
    };
    RoundButton(world, "ChartButton", strip, At({1, 0.5f}, {1, 0.5f}, {-30, 0}, {150, 150}), "tachometer", kPanelEdge,
                toggle);
    RoundButton(world, "CloseChart", chart, At({1, 1}, {1, 1}, {-20, -20}, {100, 100}), "times", kPanelEdge, toggle);
}

// Fills the result card's handles. The buttons form two pairs that share a place, at -350 and at
// -580, and each starts inactive; showing both of a pair at once would stack them.
void BuildResultPanel(engine::World& world, GameObject* canvas, const Screens& screens) {
    // Over the whole screen, so the race view dims behind it and no tap falls through.
    GameObject* panel = Backdrop(world, "VictoryPanel", canvas, Color(0.0f, 0.0f, 0.0f, 0.55f));
    screens.result.victoryPanel = panel;

    GameObject* card = Panel(world, "ResultCard", panel, Centre({0, 60}, {1020, 1560}), 64);
    // A full-size copy of the card's shape at 6% opacity, which lightens the surface slightly. It
    // is the card's first child, so everything else is drawn over it.
    Image* edge = Picture(world, "Edge", card, Fill(), Shape::RoundedRectangle, kPanelEdge, 64);
    edge->color.a = 0.06f;
    Icon(world, "Trophy", card, At({0.5f, 1}, {0.5f, 0.5f}, {0, -125}, {150, 150}), "trophy", kGold);
    Caption(world, "TitleShadow", card, At({0.5f, 1}, {0.5f, 0.5f}, {7, -287}, {980, 190}), "", 150,
            Color(0, 0, 0, 0.5f));
    screens.result.resultTitle =
        Caption(world, "ResultTitle", card, At({0.5f, 1}, {0.5f, 0.5f}, {0, -280}, {980, 190}), "VICTORY!", 150, kGold);

    // The finishing order, first place on top; the level manager writes the names into the rows'
    // first children and lights the player's row.
    for (int i = 0; i < kRankingRows; ++i) {
        // Rows are 80 high and 92 apart, leaving gaps of 12: they sit at 340, 248, 156 and 64.
        GameObject* row = Rect(world, "RankingRow" + std::to_string(i), card,
                               Centre({0, 340.0f - 92.0f * static_cast<float>(i)}, {860, 80}));
        // Has to remain the first child created in the row. The image added next is a component on
        // the row itself and takes no child slot, but the badge does. The text runs from 140 to
        // 840 of the row's 860 units, clear of the badge, which ends at 74.
        Caption(world, "Name", row, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-160, 0}}, "", 54, kDim,
                TextAnchor::MiddleLeft);
        AddImage(row, Shape::RoundedRectangle, Color(1.0f, 1.0f, 1.0f, 0.06f), 40);
        Picture(world, "Badge", row, At({0, 0.5f}, {0, 0.5f}, {14, 0}, {60, 60}), Shape::Circle,
                i == 0 ? kGold : Color::FromHex(0x3A3F4B));
        // Centred on the badge: an inset of 14 plus half of 60 gives 44.
        Caption(world, "Place", row, At({0, 0.5f}, {0.5f, 0.5f}, {44, 0}, {60, 60}), std::to_string(i + 1), 40,
                i == 0 ? Color::FromHex(0x4A3200) : Color::white);
        row->SetActive(false);
        // Rows are appended from the top down, so the index in the list is the finishing place
        // less one.
        screens.result.rankingRows.emplace_back(row);
    }

    // The prize: its first child is the amount.
    GameObject* cash = Rect(world, "LevelCashPanel", card, Centre({0, -110}, {720, 210}));
    // Created before the coin so that it stays the first child. The coin's mark follows the
    // counter's arithmetic: 36 plus half of 140 gives 106.
    Caption(world, "LevelMoneyText", cash, At({0.5f, 0.5f}, {0.5f, 0.5f}, {80, 0}, {520, 170}), "0", 130, Color::white);
    AddImage(cash, Shape::RoundedRectangle, Color(1.0f, 1.0f, 1.0f, 0.07f), 105);
    Picture(world, "Coin", cash, At({0, 0.5f}, {0, 0.5f}, {36, 0}, {140, 140}), Shape::Circle, kGold);
    Icon(world, "CoinMark", cash, At({0, 0.5f}, {0.5f, 0.5f}, {106, 0}, {86, 86}), "usd", kCoinMark);
    cash->SetActive(false);
    // BuildCoinLayer reads this handle to find where the coins start, so the result panel has to
    // be built before the coin layer.
    screens.result.levelCashPanel = cash;

    GameObject* triple = PillButton(world, "WatchAdsButton", card, Centre({0, -350}, {800, 190}), "0", 96, kGreen,
                                    Call(screens.result, &ResultCard::WatchAdsButtonHandleEvent));
    Icon(world, "Video", triple, At({0, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100}), "film", Color::white);
    Caption(world, "Times3", triple, At({1, 0.5f}, {0.5f, 0.5f}, {-110, 0}, {160, 120}), "x3", 80, kGold);
    triple->SetActive(false);
    screens.result.watchAdsButton = triple;

    GameObject* speedUp = PillButton(world, "SpeedUpTryAgainButton", card, Centre({0, -350}, {800, 190}), "SPEED UP",
                                     88, kGreen, Call(screens.result, &ResultCard::WatchAdsSpeedUpButtonHandleEvent));
    Icon(world, "Bolt", speedUp, At({0, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100}), "bolt", kGold);
    speedUp->SetActive(false);
    screens.result.speedUpTryAgainButton = speedUp;

    GameObject* next = PillButton(world, "NoThanksVictoryButton", card, Centre({0, -580}, {640, 170}), "CONTINUE", 84,
                                  kAccent, Call(screens.result, &ResultCard::NextLevelButtonHandleEvent));
    next->SetActive(false);
    screens.result.noThanksVictoryButton = next;

    GameObject* again = PillButton(world, "NoThanksFailedButton", card, Centre({0, -580}, {640, 170}), "TRY AGAIN", 84,
                                   kAccent, Call(screens.result, &ResultCard::TryAgainButtonHandleEvent));
    again->SetActive(false);
    screens.result.noThanksFailedButton = again;

    // Runs after the card is complete so that the chart lands above it among the panel's children.
    // Both parts hang from the panel, so hiding the panel hides them too.
    BuildRaceSummary(world, panel);
    panel->SetActive(false);
}

// --- new-car offer ---

void BuildNewCarPanel(engine::World& world, GameObject* canvas, const Screens& screens) {
    // The offer component sits on the backdrop itself, and the whole panel is switched off as the
    // last step, once every handle is set.
    GameObject* panel = Backdrop(world, "NewCarPanel", canvas, Color(0.0f, 0.0f, 0.0f, 0.7f));
    auto* offer = panel->AddComponent<NewCarPanel>();
    GameObject* card = Panel(world, "NewCarCard", panel, Centre({0, 60}, {1020, 1500}), 64);
    offer->title = Caption(world, "Title", card, At({0.5f, 1}, {0.5f, 0.5f}, {0, -150}, {980, 170}), "NEW CAR UNLOCKED",
                           100, kGold);
    GameObject* stage = Rect(world, "Stage", card, Centre({0, 180}, {760, 520}));
    // A light disc, so a dark car reads against the dark card.
    Picture(world, "Spot", stage, Centre({0, 0}, {600, 600}), Shape::Circle, Color::FromHex(0xE9ECF2, 0.9f));
    offer->newCarPanelIcon = Icon(world, "CarPicture", stage, Centre({0, -10}, {900, 450}), "car", Color::white);
    GameObject* hint = Rect(world, "Hint", card, Centre({0, -170}, {900, 80}));
    Caption(world, "Text", hint, Fill(), "WATCH A VIDEO TO DRIVE IT", 50, kDim);

    GameObject* claim = PillButton(world, "ClaimButton", card, Centre({0, -360}, {800, 190}), "CLAIM", 96, kGreen,
                                   Call(*offer, &NewCarPanel::NewCarClaimHandleEvent));
    Icon(world, "Video", claim, At({0, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100}), "film", Color::white);
    // The refusal button overlaps the continue button below at the same centre, so they are meant
    // for different moments: this one starts active and that one does not.
    GameObject* decline = PillButton(world, "NoThanksButton", card, Centre({0, -590}, {560, 140}), "NO THANKS", 64,
                                     Color::FromHex(0x3A3F4B), Call(*offer, &NewCarPanel::NewCarPanelNoThanks));
    GameObject* onward = PillButton(world, "ContinueButton", card, Centre({0, -590}, {640, 170}), "CONTINUE", 84,
                                    kAccent, Call(*offer, &NewCarPanel::NewCarPanelCloser));
    onward->SetActive(false);
    offer->newCarPanelClaim = claim;
    offer->newCarPanelNoTh = decline;
    offer->continueButton = onward;
    // The two lists group what belongs to each stage: the hint and the claim button before
    // claiming, the continue button after. The refusal button is in neither and has its own
    // handle, so a new widget must be added to the list for its stage.
    offer->offerParts = {hint, claim};
    offer->claimedParts = {onward};
    // Hands control back to the result card when the offer closes. It goes through Call, so a card
    // that no longer exists is simply skipped.
    offer->onClosed = Call(screens.result, &ResultCard::NewCarPanelClosed);
    // Published to the result card and to the race context; both refer to this one component.
    screens.result.newCarPanel = offer;
    Race(world).newCarPanel = offer;
    panel->SetActive(false);
}

// --- banner ---

// The strip the banner covers along the bottom edge.
void BuildBannerArea(engine::World& world, GameObject* canvas, HUD& hud) {
    // Anchored to both lower corners with no extra width, so it spans the full canvas width
    // whatever the screen's shape.
    GameObject* area = Rect(world, "BannerArea", canvas, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight}});
    // While it shows, a tap in the strip is the banner's, whoever draws the banner itself.
    AddImage(area, Shape::Rectangle, Color(0.0f, 0.0f, 0.0f, 0.6f))->raycastTarget = true;
    area->SetActive(false);
    hud.bannerObject = area;
}

// --- nitro and explosion ---

// The finish nitro: a full-screen tap area with the gauge in the middle.
void BuildNitroPanel(engine::World& world, GameObject* canvas, const Screens& screens) {
    // The gauge and captions are children of the tap area, so the one SetActive at the end hides
    // the picture and stops the taps together.
    GameObject* panel = Rect(world, "NitroPanel", canvas, Fill());
    Image* area = AddImage(panel, Shape::Rectangle, Color(0.0f, 0.0f, 0.0f, 0.0f));
    area->raycastTarget = true;
    panel->AddComponent<engine::Button>()->onClick.AddListener(Call(screens.nitro, &NitroScreen::NitroTapTapTap));
    screens.readouts.nitroPanel = panel;

    // The gauge's parts are fractions of this, in the manner of the tachometer: the arc's outer
    // radius is 0.42 × 620 = 260.4, and the needle is equally long but pivots 8% from its base, so
    // its tip stops about 21 units short.
    constexpr float kGauge = 620.0f;
    GameObject* gauge = Rect(world, "NitroGauge", panel, Centre({0, 640}, {kGauge, kGauge}));
    Picture(world, "Face", gauge, Fill(), Shape::Circle, kPanel);
    const glm::vec2 arcSize{kGauge * 0.84f, kGauge * 0.84f};
    Image* arc = Picture(world, "Arc", gauge, Centre({0, 0}, arcSize), Shape::Ring, Color::FromHex(0x0A84FF));
    arc->ringThickness = 30.0f;
    arc->fillMethod = Image::FillMethod::Radial360;
    // Half a circle clockwise from the left is the upper half, the same sweep as the tachometer's;
    // the needle likewise rests at 90°, on the arc's left end.
    arc->fillOrigin = Image::FillOrigin::Left;
    arc->fillClockwise = true;
    arc->fillAmount = 0.5f;
    Icon(world, "Bolt", gauge, Centre({0, -kGauge * 0.2f}, {120, 120}), "bolt", kGold);
    GameObject* needle =
        Rect(world, "NitroIbre", gauge, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.08f}, {0, 0}, {30, kGauge * 0.42f}});
    AddImage(needle, Shape::Needle, kAccent);
    needle->transform().SetLocalRotation(engine::EulerDegrees({0, 0, 90.0f}));
    screens.nitro.nitroIbre = needle;
    Picture(world, "Hub", gauge, Centre({0, 0}, {80, 80}), Shape::Circle, Color::FromHex(0x20242E));
    Caption(world, "NitroTitle", gauge, At({0.5f, 1}, {0.5f, 0}, {0, 20}, {900, 150}), "NITRO", 130, kGold);
    Caption(world, "TapTapTap", panel, Centre({0, 200}, {1000, 160}), "TAP TAP TAP!", 120, Color::white);
    panel->SetActive(false);
}

void BuildNitroOffers(engine::World& world, GameObject* canvas, const Screens& screens) {
    // Both offer buttons are built before the nitro panel, so that panel's full-screen tap area
    // covers them while it is active.
    GameObject* gameplay = RoundButton(world, "GameplayNitroButton", canvas, At({0, 0}, {0, 0}, {40, 1320}, {200, 200}),
                                       "bolt", kGreen, Call(screens.nitro, &NitroScreen::NitroGameplayAdsHandleEvent));
    gameplay->SetActive(false);
    screens.nitro.gameplayNitroButton = gameplay;
    GameObject* rocket = RoundButton(world, "RocketStartButton", canvas, At({1, 0}, {1, 0}, {-40, 480}, {200, 200}),
                                     "rocket", kGreen, Call(screens.nitro, &NitroScreen::NitroLaunchAdsHandleEvent));
    rocket->SetActive(false);
    // Shown and hidden through the pre-race screen, although its click goes to the nitro screen.
    // Its counterpart above is kept by the nitro screen itself.
    screens.preRace.rocketStartButton = rocket;
}

// After the blast: continue for a rewarded video while the ring runs down, then try again.
void BuildExplodePanel(engine::World& world, GameObject* canvas, const Screens& screens) {
    // Fills the explosion screen's handles: the card, the countdown ring, the button to continue
    // and the one to try again. The panel is switched off last, when all of them are in place.
    GameObject* panel = Backdrop(world, "ExplodePanel", canvas, Color(0.08f, 0.0f, 0.0f, 0.5f));
    screens.explode.explodePanel = panel;

    GameObject* card = Panel(world, "ExplodeCard", panel, Centre({0, 60}, {1020, 1280}), 64);
    Icon(world, "Fire", card, At({0.5f, 1}, {0.5f, 0.5f}, {0, -130}, {160, 160}), "fire", kAccent);
    Caption(world, "ExplodeTitle", card, At({0.5f, 1}, {0.5f, 0.5f}, {0, -290}, {980, 170}), "ENGINE BLOWN!", 120,
            kRed);

    GameObject* ring = Rect(world, "ExplodeTimer", card, Centre({0, 120}, {380, 380}));
    // The track is a full ring of the same size and thickness, made first, so it shows wherever
    // the coloured ring above it has run out.
    Image* track = Picture(world, "Track", ring, Fill(), Shape::Ring, kTrack);
    track->ringThickness = 26.0f;
    Image* bar = Picture(world, "ExplodeTimeProgress", ring, Fill(), Shape::Ring, kAccent);
    bar->ringThickness = 26.0f;
    bar->fillMethod = Image::FillMethod::Radial360;
    // The fill is anchored at the top, so as the amount shrinks the ring keeps its edge there and
    // the gap opens from that point.
    bar->fillOrigin = Image::FillOrigin::Top;
    bar->fillClockwise = false;
    screens.explode.explodeTimeProgress = bar;
    screens.explode.explodeTimeProgressText =
        Caption(world, "ExplodeTimeProgressText", ring, Fill(), "4", 170, Color::white);

    GameObject* go = PillButton(world, "ExplodeContinueButton", card, Centre({0, -250}, {800, 190}), "CONTINUE", 88,
                                kGreen, Call(screens.explode, &ExplodePanel::ExplodePanelRewardedButtonHandleEvent));
    Icon(world, "Video", go, At({0, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100}), "film", Color::white);
    screens.explode.explodeContinueButton = go;

    // The face is fully transparent, so the button is text alone; with the label's alpha at zero
    // too, nothing would be seen even if it were active. Child 0 must therefore remain the label
    // in what PillButton makes.
    GameObject* again = PillButton(world, "ExplodeTryAgainButton", card, Centre({0, -480}, {640, 150}), "TRY AGAIN", 76,
                                   Color(1.0f, 1.0f, 1.0f, 0.0f),
                                   Call(screens.explode, &ExplodePanel::ExplodePanelTryAgainButtonHandleEvent));
    // Its text fades in once the countdown is over.
    if (Text* label = again->transform().GetChild(0)->gameObject().GetComponent<Text>()) label->color.a = 0.0f;
    again->SetActive(false);
    screens.explode.explodeTryAgainButton = again;

    panel->SetActive(false);
}

// --- settings and name ---

// A full-screen dimmed layer that keeps taps from the tap-to-play area, with a card on it
// and a close button in the card's corner. Returns the card.
// `closer` receives the close button.
template <class Handler>
GameObject* Dialog(engine::World& world, const std::string& name, GameObject* canvas, const Place& card,
                   const std::string& title, Handler close, GameObject*& overlay, GameObject*& closer) {
    // The overlay and the close button go back through reference parameters because the return
    // value is already taken by the card, which callers fill with their own widgets. Callers are
    // also the ones who hide the overlay; here it is left active.
    overlay = Backdrop(world, name, canvas, Color(0.0f, 0.0f, 0.0f, 0.6f));
    GameObject* box = Panel(world, "Card", overlay, card, 60);
    // The title gives up 260 units of the card's width, shared between both sides, so it stays
    // centred: a 900-unit card leaves 640.
    Caption(world, "Title", box, At({0.5f, 1}, {0.5f, 1}, {0, -40}, {card.size.x - 260, 120}), title, 88, Color::white);
    closer = RoundButton(world, "CloseButton", box, At({1, 1}, {1, 1}, {-30, -30}, {110, 110}), "times",
                         Color(1, 1, 1, 0.08f), close);
    return box;
}

// One row of the settings card: an icon, a caption (and a smaller note under it) and the toggle.
Image* ToggleRow(engine::World& world, const std::string& name, GameObject* card, float y, const char* glyph,
                 const std::string& caption, const std::string& note, SettingsPanel& settings,
                 void (SettingsPanel::*handler)()) {
    // Rows are 140 high and the callers place them 160 apart, from 310 down to -170, which leaves
    // gaps of 20.
    GameObject* row = Rect(world, name, card, Centre({0, y}, {780, 140}));
    AddImage(row, Shape::RoundedRectangle, Color(1.0f, 1.0f, 1.0f, SettingsPanel::kRowAlpha), 40);
    Icon(world, "Icon", row, At({0, 0.5f}, {0.5f, 0.5f}, {70, 0}, {72, 72}), glyph, kDim);
    // With a note the caption moves up 18 units to make room for the second line; without one it
    // stays on the row's middle line.
    const float captionY = note.empty() ? 0.0f : 18.0f;
    Caption(world, "Caption", row, At({0, 0.5f}, {0, 0.5f}, {130, captionY}, {420, 80}), caption, 56, Color::white,
            TextAnchor::MiddleLeft);
    if (!note.empty()) {
        Caption(world, "Note", row, At({0, 0.5f}, {0, 0.5f}, {130, -38}, {420, 50}), note, 34, kDim,
                TextAnchor::MiddleLeft);
    }
    Image* toggle = Picture(world, "Toggle", row, At({1, 0.5f}, {1, 0.5f}, {-30, 0}, {150, 110}), Shape::Icon, kDim);
    // Starts each toggle with the "on" picture, whatever the stored setting is. It indexes the
    // settings' own copy of the sprites, which must be filled before the first row is made.
    settings.onoffSprites[1].ApplyTo(*toggle);
    toggle->raycastTarget = true;
    // Only the toggle picture carries the button, so a tap elsewhere on the row changes nothing.
    toggle->gameObject().AddComponent<engine::Button>()->onClick.AddListener(Call(settings, handler));
    return toggle;
}

void BuildSettings(engine::World& world, GameObject* canvas, const Screens& screens, SettingsPanel& settings) {
    PreRaceScreen& preRace = screens.preRace;
    // Depends on BuildBottomPanel, which filled the sprites, and has to come before the first
    // ToggleRow call below, which reads them. The cash text likewise comes from BuildTopBar.
    settings.onoffSprites = preRace.onoffSprites;
    settings.cashText = screens.hud.cashText;

    GameObject* overlay = nullptr;
    GameObject* closer = nullptr;
    GameObject* card = Dialog(world, "SettingsPanel", canvas, Centre({0, 120}, {900, 1200}), "SETTINGS",
                              Call(settings, &SettingsPanel::SettingsButtonCloserHandleEvent), overlay, closer);
    settings.settingsPanel = overlay;
    // Stored at once, because the same local variable is passed to the second dialog below and
    // overwritten there.
    settings.settingsCloser = closer;
    // The pre-race screen and the settings panel keep the same toggle image, so a change made
    // through either handle shows on the one widget. The drive-mode and ghost toggles below are
    // kept by the settings alone.
    preRace.b_Vib = settings.b_Vib = ToggleRow(world, "VibrationRow", card, 310, "mobile", "VIBRATION", "", settings,
                                               &SettingsPanel::VibrationButtonHandleEvent);
    preRace.b_Sound = settings.b_Sound = ToggleRow(world, "SoundRow", card, 150, "volume-up", "SOUND", "", settings,
                                                   &SettingsPanel::SoundButtonHandleEvent);
    // The designers' tuning chooses the drive mode again when the next race loads.
    settings.b_DriveMode = ToggleRow(world, "DriveModeRow", card, -10, "hand-pointer-o", "EASY TAP", "for this race",
                                     settings, &SettingsPanel::DriveModeButtonHandleEvent);
    settings.b_Ghost = ToggleRow(world, "GhostCarRow", card, -170, "car", "GHOST CAR", "your best run", settings,
                                 &SettingsPanel::GhostCarButtonHandleEvent);
    GameObject* name = PillButton(world, "EnterNameButton", card, Centre({0, -410}, {640, 150}), "NAME", 64, kAccent,
                                  Call(settings, &SettingsPanel::NameChangeHandleEvent));
    Icon(world, "Pencil", name, At({0, 0.5f}, {0.5f, 0.5f}, {90, 0}, {70, 70}), "pencil", Color::white);
    settings.enterNameButton = name;
    overlay->SetActive(false);

    GameObject* nameOverlay = nullptr;
    // Built after the settings overlay, so the name dialog covers it when opened from there.
    GameObject* nameCard =
        Dialog(world, "EnterNamePanel", canvas, Centre({0, 360}, {960, 700}), "YOUR NAME",
               Call(settings, &SettingsPanel::NameChangePanelCloserHandleEvent), nameOverlay, closer);
    settings.nameCloser = closer;
    GameObject* fieldObject = Rect(world, "EnterNameInput", nameCard, Centre({0, 30}, {800, 150}));
    AddImage(fieldObject, Shape::RoundedRectangle, Color(1.0f, 1.0f, 1.0f, 0.1f), 40)->raycastTarget = true;
    Text* placeholder = Caption(world, "Placeholder", fieldObject, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, 0}},
                                "Type your name", 60, kDim);
    placeholder->bold = false;
    // Uses the placeholder's exact rectangle, 30 units in from each side, so typed text begins
    // where the hint stood.
    Text* typed =
        Caption(world, "NameText", fieldObject, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, 0}}, "", 66, Color::white);
    auto* field = fieldObject->AddComponent<engine::InputField>();
    field->textComponent = typed;
    field->placeholder = placeholder;
    field->characterLimit = SettingsPanel::kNameCharacterLimit;
    field->focusOnEnable = true;
    // Both screens keep the text the field writes into, not the InputField itself, so they read
    // the name from the text component.
    preRace.enterNameField = settings.enterNameField = typed;
    GameObject* submit = PillButton(world, "SubmitButton", nameCard, Centre({0, -190}, {520, 150}), "OK", 72, kGreen,
                                    Call(settings, &SettingsPanel::NameSetupAndPanelCloser));
    auto* submitButton = submit->GetComponent<engine::Button>();
    // Pressable once something is typed.
    submitButton->SetInteractable(false);
    settings.submitButton = submitButton;
    preRace.enterNamePanel = settings.enterNamePanel = nameOverlay;
    nameOverlay->SetActive(false);
}

// --- pause ---

// The button sits where the settings cog stands before the race, which the race layout hides.
void BuildPauseButton(engine::World& world, GameObject* canvas, PausePanel& pause) {
    // Hidden from the start, since the settings cog holds this slot first.
    GameObject* button = RoundButton(world, "PauseButton", canvas, At({0, 1}, {0, 1}, {40, -40}, {130, 130}), "pause",
                                     kPanel, Call(pause, &PausePanel::Pause));
    button->SetActive(false);
    pause.pauseButton = button;
}

// Under the settings, which open over it.
void BuildPausePanel(engine::World& world, GameObject* canvas, PausePanel& pause) {
    GameObject* overlay = nullptr;
    GameObject* closer = nullptr;
    // The corner close button and the large button below both call Resume, so there is a single
    // way out of the pause. The local closer is needed only to satisfy Dialog's signature.
    GameObject* card = Dialog(world, "PausePanel", canvas, Centre({0, 120}, {900, 760}), "PAUSED",
                              Call(pause, &PausePanel::Resume), overlay, closer);
    GameObject* resume = PillButton(world, "ResumeButton", card, Centre({0, 60}, {640, 170}), "RESUME", 76, kGreen,
                                    Call(pause, &PausePanel::Resume));
    Icon(world, "Play", resume, At({0, 0.5f}, {0.5f, 0.5f}, {90, 0}, {70, 70}), "play", Color::white);
    GameObject* settings = PillButton(world, "PauseSettingsButton", card, Centre({0, -170}, {640, 150}), "SETTINGS", 64,
                                      Color(1, 1, 1, 0.12f), Call(pause, &PausePanel::SettingsButtonHandleEvent));
    Icon(world, "Cog", settings, At({0, 0.5f}, {0.5f, 0.5f}, {90, 0}, {70, 70}), "cog", Color::white);
    Caption(world, "Hint", card, Centre({0, -310}, {800, 60}), "Esc or P to go on", 40, kDim);
    // Hidden only after all its widgets exist; the pause component keeps the overlay, whose
    // children follow it.
    overlay->SetActive(false);
    pause.pausePanel = overlay;
}

// Above everything, so coins fly over the result card to the counter; it lets taps through.
void BuildCoinLayer(engine::World& world, GameObject* canvas, const Screens& screens, RectTransform* counterCoin) {
    // The layer has no image of its own, so there is nothing on it to catch a tap.
    GameObject* layer = Rect(world, "CoinLayer", canvas, Fill());
    auto* flight = layer->AddComponent<CoinFlight>();
    flight->spawnObject = kFlyingCoin;
    // Depends on BuildResultPanel having stored the prize panel. If the handle is empty, startRect
    // is left as the component set it.
    if (GameObject* prize = screens.result.levelCashPanel.Get())
        flight->startRect = prize->GetComponent<RectTransform>();
    flight->targetRect = counterCoin;
    // Out fast, then a gentle stop before the flight home.
    flight->paraCurve = engine::AnimationCurve{{0.0f, 0.0f}, {0.45f, 0.8f}, {1.0f, 1.0f}};
    screens.hud.coinFlight = flight;
}

}  // namespace

// Registers the two objects that are made on demand by name. Each is checked first, so calling
// this again for the same world registers nothing twice.
void HudBuilder::RegisterTemplates(engine::World& world) {
    if (!world.Assets().HasTemplate(kFlyingCoin)) {
        world.Assets().RegisterTemplate(kFlyingCoin, [](engine::World& w) {
            // Built without a parent: whoever creates a coin from the template decides where it
            // goes.
            GameObject* coin = Rect(w, kFlyingCoin, nullptr, Centre({0, 0}, kFlyingCoinSize));
            AddImage(coin, Shape::Circle, kGold);
            Icon(w, "CoinMark", coin, Centre({0, 0}, kFlyingCoinSize * 0.62f), "usd", kCoinMark);
            return coin;
        });
    }
    // Returns from the whole function when the knob is already known, so a further template must
    // be registered above this line or replace it with a block of its own.
    if (world.Assets().HasTemplate(kLevelCircleKnob)) return;
    world.Assets().RegisterTemplate(kLevelCircleKnob, [](engine::World& w) {
        GameObject* knob = Rect(w, kLevelCircleKnob, nullptr, Centre({0, 0}, kKnobSize));
        // White is a neutral start; the colours for each level state are in the pre-race screen's
        // knobSprites.
        AddImage(knob, Shape::Circle, Color::white);
        // Children are made in the order rim, label, trophy; each is drawn over the one before, so
        // the rim never hides the number.
        Image* rim = Picture(w, "Rim", knob, Fill(), Shape::Ring, Color(1, 1, 1, 0.85f));
        rim->ringThickness = 6.0f;
        Caption(w, "Label", knob, Fill(), "", 50, Color::white);
        // The boss knob shows the trophy instead of a number.
        Icon(w, "Trophy", knob, Centre({0, 0}, {47, 47}), "trophy", Color::white)->gameObject().SetActive(false);
        return knob;
    });
}

HUD& HudBuilder::Build(engine::World& world) {
    RegisterTemplates(world);

    // The canvas is the root of everything built here, and every builder receives it as the parent
    // for its own top-level widgets.
    GameObject* canvas = world.CreateObject("HUD Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = kSceneReference;
    scaler->matchWidthOrHeight = 0.0f;
    // After the scaler: its creation fits the reference resolution to the screen.
    HUD& hud = *canvas->AddComponent<HUD>();
    // The screens of one race, each a component beside the HUD that starts after it. A screen
    // still to come (nitro, explosion, settings, name entry, upgrades, shop, new car) is one
    // more class in game/ui/, one more line here and one more handle in RaceContext; it learns
    // what happens from the race's events.
    const Screens screens{hud,
                          *canvas->AddComponent<PreRaceScreen>(),
                          *canvas->AddComponent<RaceReadouts>(),
                          *canvas->AddComponent<ResultCard>(),
                          *canvas->AddComponent<NitroScreen>(),
                          *canvas->AddComponent<ExplodePanel>()};
    // Publishes the screens before any builder runs. The upgrade and new-car panels are published
    // by their own builders, and the progress bar area at the end, once the upper panel exists.
    RaceContext& race = Race(world);
    race.preRace = &screens.preRace;
    race.readouts = &screens.readouts;
    race.resultCard = &screens.result;
    auto& settings = *canvas->AddComponent<SettingsPanel>();
    race.settings = &settings;
    auto& pause = *canvas->AddComponent<PausePanel>();

    // Sibling order is drawing order: the tap area lies under every button of the screen.
    BuildTapToPlay(world, canvas, screens);
    // Besides drawing order, these calls pass data along: BuildBottomPanel and BuildTopBar must
    // precede BuildSettings, and BuildResultPanel must precede BuildCoinLayer. Moving one for its
    // layer means checking what it fills and reads.
    BuildProgressBar(world, canvas, screens);
    BuildTachometer(world, canvas, screens);
    BuildCaptions(world, canvas, screens);
    BuildStartLights(world, canvas, screens);
    BuildLevelStrip(world, canvas, screens);
    BuildBottomPanel(world, canvas, screens);
    RectTransform* counterCoin = BuildTopBar(world, canvas, screens);
    BuildPauseButton(world, canvas, pause);
    BuildNitroOffers(world, canvas, screens);
    BuildNitroPanel(world, canvas, screens);
    BuildExplodePanel(world, canvas, screens);
    // Last but the coins, so they cover every other widget when they open; the offer stands in
    // front.
    BuildResultPanel(world, canvas, screens);
    // The coin counter stands over the result card's dim: the payout's coins fly to it.
    counterCoin->transform().Parent()->SetAsLastSibling();
    // What is built from here on lies above the raised coin counter: the banner strip, then the
    // new-car offer, the pause dialog, the settings and finally the flying coins.
    BuildBannerArea(world, canvas, hud);
    BuildNewCarPanel(world, canvas, screens);
    BuildPausePanel(world, canvas, pause);
    BuildSettings(world, canvas, screens, settings);
    BuildCoinLayer(world, canvas, screens, counterCoin);
    // The opponents' progress bars join the player's in the upper panel.
    race.progressBarArea = screens.readouts.upperPanel;
    // The reference is to the component on the canvas, so it is good only while that object
    // exists.
    return hud;
}

namespace {

struct PanelSlot {
    // A pointer to a member: it names which handle of RaceReadouts to fill without tying the table
    // to a particular instance, which is why the table can be constant.
    engine::Ref<engine::GameObject> RaceReadouts::*field;
    ShiftPatternBuilder::Layout layout;
    int gears;
    const char* name;
};

using Layout = ShiftPatternBuilder::Layout;
// One row per panel, covering both layouts with 5 to 8 gears each. A further panel needs a handle
// in RaceReadouts and a row here; the loop below picks it up by itself.
const PanelSlot kPanelSlots[] = {
    {&RaceReadouts::gearArea, Layout::Neutral, 5, "gearArea"},
    {&RaceReadouts::gearArea6, Layout::Neutral, 6, "gearArea6"},
    {&RaceReadouts::gearArea7, Layout::Neutral, 7, "gearArea7"},
    {&RaceReadouts::gearArea8, Layout::Neutral, 8, "gearArea8"},
    {&RaceReadouts::gearAreaM, Layout::M, 5, "gearAreaM"},
    {&RaceReadouts::gearArea6M, Layout::M, 6, "gearArea6M"},
    {&RaceReadouts::gearArea7M, Layout::M, 7, "gearArea7M"},
    {&RaceReadouts::gearArea8M, Layout::M, 8, "gearArea8M"},
};

}  // namespace

void HudBuilder::BuildShiftPanels(engine::World& world, RaceReadouts& readouts, engine::Transform* canvas) {
    // The swipe panel is built only when its handle is empty, so a repeated call keeps the
    // existing one. The gear panels below have no such check: their handles are assigned again on
    // every call.
    if (!readouts.inputPanelM) readouts.inputPanelM = ShiftPatternBuilder::BuildSwipePanel(world, canvas);
    for (const PanelSlot& slot : kPanelSlots) {
        // The dot binds tighter than the member-pointer operator, so this reads as
        // readouts.*(slot.field). For the second row it stores a neutral six-gear panel in
        // readouts.gearArea6.
        readouts.*slot.field = ShiftPatternBuilder::BuildPanel(world, canvas, slot.layout, slot.gears, slot.name);
    }
}

}  // namespace game
