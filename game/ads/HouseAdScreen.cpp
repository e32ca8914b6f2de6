/*
 * Draws the house adverts and runs their countdown. Build makes one canvas with a hidden banner
 * and a hidden full-screen advert, and stores references to the parts that change later. Present
 * shows the advert and keeps the caller's callback; Update counts down, and either the end of the
 * countdown or the close button leads to Close, which hides the advert and passes on the result.
 * The stored callback doubles as the "advert is playing" flag, so it must be set and cleared
 * together with the advert's visibility. The banner is switched separately and takes no part in
 * this.
 */
#include "game/ads/HouseAdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using Shape = engine::Image::Shape;

// Above every screen of the game, which draw at order 0.
constexpr int kSortingOrder = 100;
constexpr glm::vec2 kReference{1242.0f, 2688.0f};
constexpr float kBannerHeight = HouseAdScreen::kBannerHeight;

const Color kBackdrop = Color::FromHex(0x07090F, 0.96f);
const Color kCard = Color::FromHex(0x161B27);
const Color kAccent = Color::FromHex(0xFF5A1F);
const Color kGold = Color::FromHex(0xFFC83D);
const Color kDim = Color::FromHex(0x8A90A0);
const Color kBannerFace = Color::FromHex(0x1B2030);

// Anchors are fractions of the parent, with (0, 0) at its bottom left. The size is added to the
// span between the anchors: equal anchors make it the plain size, while anchors {0, 0} to {1, 1}
// with size zero fill the parent.
GameObject* Rect(engine::World& world, const char* name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                 glm::vec2 position, glm::vec2 size) {
    GameObject* o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}

GameObject* Centred(engine::World& world, const char* name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
    return Rect(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// Painted shapes ignore taps by default, so decoration cannot take a press meant for the surface
// behind it. Callers switch raycastTarget back on for the surfaces that must catch taps.
Image* Paint(GameObject* o, Shape shape, const Color& color, float radius = 0.0f) {
    auto* image = o->AddComponent<Image>();
    image->shape = shape;
    image->color = color;
    image->cornerRadius = radius;
    image->raycastTarget = false;
    return image;
}

Text* Write(GameObject* o, const std::string& s, float size, const Color& color,
            engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* text = o->AddComponent<Text>(s);
    text->fontSize = size;
    text->color = color;
    text->bold = true;
    text->alignment = alignment;
    text->raycastTarget = false;
    return text;
}

Image* Glyph(engine::World& world, const char* name, GameObject* parent, glm::vec2 position, float size,
             const char* icon, const Color& color) {
    Image* image = Paint(Centred(world, name, parent, position, {size, size}), Shape::Icon, color);
    image->SetIcon(icon);
    return image;
}

// The small "AD" mark every advert wears.
void AdBadge(engine::World& world, GameObject* parent, glm::vec2 anchor, glm::vec2 position) {
    GameObject* badge = Rect(world, "AdBadge", parent, anchor, anchor, position, {120, 64});
    Paint(badge, Shape::RoundedRectangle, kGold, 14);
    Write(Rect(world, "Label", badge, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "AD", 40, Color::FromHex(0x3A2600));
}

// Besides building the objects, this fills the screen's references to the advert, caption,
// countdown text and ring, which Present and ShowSecondsLeft write to.
void BuildAdvert(engine::World& world, GameObject* canvas, HouseAdScreen& screen) {
    GameObject* advert = Rect(world, "HouseAdvert", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Catches every tap, so nothing under the advert is pressed while it plays.
    Paint(advert, Shape::Rectangle, kBackdrop)->raycastTarget = true;
    screen.advert = advert;

    GameObject* card = Centred(world, "Card", advert, {0, 80}, {1060, 1500});
    Paint(card, Shape::RoundedRectangle, kCard, 60);
    AdBadge(world, card, {0, 1}, {110, -70});
    Glyph(world, "Car", card, {0, 330}, 420, "car", kAccent);
    Write(Centred(world, "Title", card, {0, 20}, {980, 170}), "REDLINE GARAGE", 120, Color::white);
    Write(Centred(world, "Pitch", card, {0, -120}, {940, 110}), "Drag tyres, big turbos, new paint", 58, kDim);
    // Left empty because the wording depends on the kind of advert; Present sets it.
    screen.captionText = Write(Centred(world, "Caption", card, {0, -250}, {940, 100}), "", 56, kGold);

    // Two rings of the same size and thickness: a faint full one as the track, and a gold one over
    // it whose fill shrinks from the top. Change the size or thickness of both together, or the
    // gold ring no longer covers its track.
    GameObject* ring = Centred(world, "Countdown", card, {0, -500}, {260, 260});
    Image* track = Paint(ring, Shape::Ring, Color(1, 1, 1, 0.12f));
    track->ringThickness = 18.0f;
    Image* progress = Paint(Centred(world, "Progress", ring, {0, 0}, {260, 260}), Shape::Ring, kGold);
    progress->ringThickness = 18.0f;
    progress->fillMethod = Image::FillMethod::Radial360;
    progress->fillOrigin = Image::FillOrigin::Top;
    screen.countdownRing = progress;
    // The "5" is never seen, as Present writes the real number when it shows the advert.
    screen.countdownText = Write(Centred(world, "Seconds", ring, {0, 0}, {240, 200}), "5", 130, Color::white);

    // Close: top right of the screen, as the networks place theirs.
    GameObject* close = Rect(world, "CloseButton", advert, {1, 1}, {1, 1}, {-110, -150}, {150, 150});
    // The circle must be a tap target for the button to be pressed. The cross on it is not one, so
    // a tap on the cross lands on the circle.
    Paint(close, Shape::Circle, Color(1, 1, 1, 0.16f))->raycastTarget = true;
    Glyph(world, "Cross", close, {0, 0}, 80, "times", Color::white);
    // The handler goes through a Ref and checks it, so a press does nothing once the screen
    // component is gone.
    close->AddComponent<engine::Button>()->onClick.AddListener([ref = engine::Ref<HouseAdScreen>(&screen)] {
        if (HouseAdScreen* s = ref.Get()) s->CloseButtonHandleEvent();
    });
    advert->SetActive(false);
}

void BuildBanner(engine::World& world, GameObject* canvas, HouseAdScreen& screen) {
    // Positions are those of the centre, so half the height, 85 units, puts the 170-unit strip
    // exactly on the bottom edge. The width of 0 adds nothing to the full-width anchors.
    GameObject* banner =
        Rect(world, "HouseBanner", canvas, {0, 0}, {1, 0}, {0, kBannerHeight * 0.5f}, {0, kBannerHeight});
    // It takes its own taps: none reaches the screen under it.
    Paint(banner, Shape::Rectangle, kBannerFace)->raycastTarget = true;
    // Six units high and centred three below the top edge, so the stripe lies just inside the
    // banner.
    Paint(Rect(world, "Stripe", banner, {0, 1}, {1, 1}, {0, -3}, {0, 6}), Shape::Rectangle, kAccent);
    AdBadge(world, banner, {0, 0.5f}, {90, 0});
    Glyph(world, "Car", banner, {-390, 0}, 110, "car", kAccent);
    // On a 1242-unit canvas the line is 1242 - 420 = 822 wide and centred at 621 + 140 = 761, so
    // it runs from 350 to 1172. That keeps it clear of the car, which ends at 621 - 390 + 55 =
    // 286.
    Write(Rect(world, "Line", banner, {0, 0}, {1, 1}, {140, 0}, {-420, 0}),
          "REDLINE GARAGE  -  new cars every boss race", 48, Color::white, engine::TextAnchor::MiddleLeft);
    banner->SetActive(false);
    screen.banner = banner;
}

}  // namespace

HouseAdScreen& HouseAdScreen::Build(engine::World& world) {
    GameObject* canvas = world.CreateObject("HouseAdCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = kReference;
    // Scales by width alone: the canvas is 1242 units wide on any screen and only its height
    // varies, so the banner's horizontal layout always holds.
    scaler->matchWidthOrHeight = 0.0f;
    // The component sits on the canvas rather than on the advert, because the advert object is
    // inactive between showings.
    HouseAdScreen& screen = *canvas->AddComponent<HouseAdScreen>();
    BuildBanner(world, canvas, screen);
    BuildAdvert(world, canvas, screen);
    world.DontDestroyOnLoad(canvas);
    return screen;
}

void HouseAdScreen::Present(Kind kind, std::function<void(PBRewardedAdResult)> closed) {
    // One advert at a time: one asked for while another plays closes at once, unwatched.
    if (closed_) {
        if (closed) closed(PBRewardedAdResult::Failed);
        return;
    }
    kind_ = kind;
    closed_ = std::move(closed);
    // The full length is kept beside the running value because ShowSecondsLeft divides by it; it
    // must be set before that call.
    seconds_ = kind == Kind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    secondsLeft_ = seconds_;
    if (Text* caption = captionText.Get()) {
        caption->text = kind == Kind::Rewarded ? "Watch to the end for your reward" : "Your next race is coming up";
    }
    if (engine::GameObject* a = advert.Get()) a->SetActive(true);
    // Writes the starting values at once, so the advert does not open with the figures the last
    // one ended on.
    ShowSecondsLeft();
}

void HouseAdScreen::SetBannerVisible(bool visible) {
    if (engine::GameObject* b = banner.Get()) b->SetActive(visible);
}

void HouseAdScreen::Update() {
    if (!closed_) return;
    secondsLeft_ -= engine::Time::unscaledDeltaTime();
    ShowSecondsLeft();
    // Has to stay the last step: the callback may call Present, which starts a new countdown in
    // the same fields.
    if (secondsLeft_ <= 0.0f) Close(PBRewardedAdResult::Finished);
}

// Rounds up, so with 4.2 of 5 seconds left the text reads "5" and the ring is 0.84 full, and "0"
// appears only when the time is up. The last frame usually overshoots, hence the clamp at zero.
void HouseAdScreen::ShowSecondsLeft() {
    const float left = std::max(secondsLeft_, 0.0f);
    if (Text* t = countdownText.Get()) t->text = std::to_string(static_cast<int>(std::ceil(left)));
    if (Image* ring = countdownRing.Get()) ring->fillAmount = left / seconds_;
}

void HouseAdScreen::CloseButtonHandleEvent() {
    // A press with no advert playing is ignored. Without the check, Close would call an empty
    // function, which throws.
    if (closed_) Close(PBRewardedAdResult::Skipped);
}

// The single way out for both endings, needing a stored callback. The advert is hidden before the
// callback runs, because hiding it afterwards would also hide a new advert that the callback had
// just presented.
void HouseAdScreen::Close(PBRewardedAdResult result) {
    if (engine::GameObject* a = advert.Get()) a->SetActive(false);
    // Cleared first: the answer may ask for the next advert at once.
    auto closed = std::exchange(closed_, nullptr);
    closed(result);
}

}  // namespace game
