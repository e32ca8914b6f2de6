/*
 * Keeps the in-race display in step with the race along two paths. Race events reach OnRaceEvent,
 * which turns them into the gear hint, the stall caption, the fire warning or widgets switched on
 * and off. LateUpdate instead polls the car for the speed, the progress bar and the needle while
 * the race is in its normal state. The animations can be interrupted by a newer one, so each
 * guards against a leftover tween finishing late: by killing it, by a flag, or by a generation
 * number. The shift panel is looked up from the profile at each use and never cached.
 */
#include "game/ui/RaceReadouts.h"

#include <memory>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/RectTransform.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/track/LevelManager.h"
#include "game/ui/OverheatWarning.h"
#include "game/vehicle/Player.h"

namespace game {
namespace {

// Shift-pattern panels by layout (neutral for drive modes 0 and 1, M for 2 and 3) and by the
// transmission upgrade (0..3 → 5..8 forward gears).
using PanelField = engine::Ref<engine::GameObject> RaceReadouts::*;
// First index is the layout, second the upgrade: [1][2] is gearArea7M, the M layout with 5 + 2 = 7
// gears. Members rather than objects are stored, so one constant table serves any instance.
constexpr PanelField kGearPanels[2][4] = {
    {&RaceReadouts::gearArea, &RaceReadouts::gearArea6, &RaceReadouts::gearArea7, &RaceReadouts::gearArea8},
    {&RaceReadouts::gearAreaM, &RaceReadouts::gearArea6M, &RaceReadouts::gearArea7M, &RaceReadouts::gearArea8M},
};

// Needle angle about z: +90 at ratio 0, -90 at the red line.
constexpr float kNeedleDegreesPerRatio = -180.0f;
// Added after the ratio is scaled: a ratio of 0.5 gives 0.5 * -180 + 90 = 0 degrees, halfway
// between rest and red line.
constexpr float kNeedleRestDegrees = 90.0f;

constexpr float kGearHintScale = 0.8f;
constexpr float kGearHintStepSeconds = 0.3f;
constexpr int kGearHintLoops = 3;
constexpr float kGearHintFadeSeconds = 0.2f;

// The caption starts at y 570 and climbs to 670 over the same 1.5 s in which it fades.
constexpr glm::vec2 kStallCaptionFrom{0.0f, 570.0f};
constexpr float kStallCaptionRise = 100.0f;
constexpr float kStallCaptionSeconds = 1.5f;

constexpr float kWarningFadeInSeconds = 0.35f;
constexpr float kWarningFadeOutAlpha = 0.2f;
constexpr float kWarningFadeOutSeconds = 0.45f;

// Widgets may be left unset, so both overloads skip null. This one takes the fields, the other the
// raw pointer selectedGear returns.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void RaceReadouts::Awake() {
    Race(*this).events.Subscribe(*this, [this](const RaceEvent& event) { OnRaceEvent(event); });
}

void RaceReadouts::OnRaceEvent(const RaceEvent& event) {
    switch (event.kind) {
        case RaceEventKind::Started:
            // Start switched the retry button off; it comes back here when the race begins, though
            // not on level 1.
            if (Session(*this).profile.Level() > 1) SetActive(retryButton, true);
            break;
        case RaceEventKind::ShiftHinted: GearTextAnimater(event.up); break;
        case RaceEventKind::Stalled: EngineStopFunc(); break;
        case RaceEventKind::PrizeLineCrossed:
            if (Race(*this).isNitroOnline) SetActive(nitroPanel, false);
            break;
        case RaceEventKind::EngineHot: ShowEngineFire(); break;
        case RaceEventKind::EngineCool: FadeOutEngineFire(); break;
        case RaceEventKind::Exploded:
            // Narrower than HideRaceLayout: upperPanel stays on after an explosion.
            if (OverheatWarning* hot = overheatWarning.Get()) hot->Hide();
            SetActive(selectedGear(), false);
            SetActive(speedoMeterArea, false);
            SetActive(retryButton, false);
            break;
        default: break;
    }
}

// A fade-out still running would end by switching the flame off, so it is stopped before the flame
// is lit again. Clearing the flag lets the next FadeOutEngineFire start a fade of its own.
void RaceReadouts::ShowEngineFire() {
    engine::Image* fire = fireAnim.Get();
    if (!fire) return;
    engine::TweenRunner::Of(world()).KillTweensOf(fire);
    fireFadingOut_ = false;
    if (OverheatWarning* hot = overheatWarning.Get()) hot->Show();
    fire->gameObject().SetActive(true);
    // Filed under the flame with SetTarget, because KillTweensOf looks tweens up by that target.
    // The fade-out does the same.
    engine::Tweens::Fade([fire] { return fire->color; }, [fire](engine::Color c) { fire->color = c; }, 1.0f,
                         kWarningFadeInSeconds, engine::TweenLink(*fire))
        .SetTarget(fire);
}

void RaceReadouts::FadeOutEngineFire() {
    engine::Image* fire = fireAnim.Get();
    // One fade per calm stretch; one started every calm frame would never get to hide it.
    if (OverheatWarning* hot = overheatWarning.Get()) hot->Hide();
    // The overheat warning is told to hide on each call, but the fade needs a flame that is lit
    // and not already fading.
    if (!fire || !fire->gameObject().ActiveSelf() || fireFadingOut_) return;
    fireFadingOut_ = true;
    // The fade is linked to the flame, not to this component, so the readouts may be gone when it
    // completes. The callback therefore goes through a Ref and looks the flame up again. Alpha
    // stops at 0.2 and the flame is then switched off outright.
    const engine::Ref<RaceReadouts> self(this);
    engine::Tweens::Fade([fire] { return fire->color; }, [fire](engine::Color c) { fire->color = c; },
                         kWarningFadeOutAlpha, kWarningFadeOutSeconds, engine::TweenLink(*fire))
        .SetTarget(fire)
        .OnComplete([self] {
            RaceReadouts* readouts = self.Get();
            if (!readouts) return;
            if (engine::Image* f = readouts->fireAnim.Get()) f->gameObject().SetActive(false);
            readouts->fireFadingOut_ = false;
        });
}

void RaceReadouts::Start() {
    // Only the panel that fits the current profile is switched off here; the other seven are left
    // as they are.
    SetActive(selectedGear(), false);
    for (const auto* hidden : {&speedoMeterArea, &retryButton, &trafficLight, &upperPanel}) SetActive(*hidden, false);
    if (engine::Text* stop = engineStopText.Get()) stop->gameObject().SetActive(false);
}

void RaceReadouts::ShowRaceLayout() {
    SetActive(upperPanel, true);
    SetActive(selectedGear(), true);
    SetActive(speedoMeterArea, true);
}

void RaceReadouts::HideRaceLayout() {
    if (OverheatWarning* hot = overheatWarning.Get()) hot->Hide();
    SetActive(selectedGear(), false);
    for (const auto* hidden : {&retryButton, &speedoMeterArea, &upperPanel}) SetActive(*hidden, false);
}

// The profile is read afresh on each call, so it must not change between showing a panel and
// hiding it, or a different panel would be hidden. Drive mode 2 with upgrade 3 gives gearArea8M.
// An upgrade outside 1 to 3 falls back to column 0, which keeps the index inside the table.
engine::GameObject* RaceReadouts::selectedGear() const {
    const Profile& profile = Session(*this).profile;
    const int layout = profile.DriveMode() < 2 ? 0 : 1;
    const int upgrade = profile.TransmissionUpgrade();
    const int gears = upgrade >= 1 && upgrade <= 3 ? upgrade : 0;
    return (this->*kGearPanels[layout][gears]).Get();
}

// After every Update: the car has moved and set its tachometer ratio for this frame.
void RaceReadouts::LateUpdate() {
    const RaceContext& race = Race(*this);
    const Player* car = race.player.Get();
    // Outside the normal state the readouts keep the last values they showed.
    if (race.state != GameState::Normal || !car) return;
    if (engine::Slider* progress = playerProBar.Get()) {
        const LevelManager* level = race.levelManager.Get();
        const engine::GameObject* finish = level ? level->finishLine.Get() : nullptr;
        if (finish) {
            const float zFinish = finish->transform().Position().z;
            const float zCar = car->transform().Position().z;
            // Reduces to zCar / zFinish, so the track is taken to start at z 0 and the finish must
            // lie away from it. With the finish at 400 and the car at 100 the bar shows 1 - 300 /
            // 400 = 0.25.
            progress->SetValue(1.0f - (zFinish - zCar) / zFinish);
        }
    }
    // The cast drops the fraction: 99.9 is shown as 99.
    if (engine::Text* speed = kmhText.Get()) speed->text = std::to_string(static_cast<int>(car->KMh));
    // A negative gear leaves the needle where it was.
    if (car->currentGear >= 0) SetNeedle();
}

// Fetches the car and the needle itself, so it can be called apart from LateUpdate. The ratio is
// not clamped: at 1.2 the needle turns past the red line to -126 degrees.
void RaceReadouts::SetNeedle() {
    const Player* car = Race(*this).player.Get();
    engine::Image* needle = playerRpmBar.Get();
    if (!car || !needle) return;
    needle->transform().SetRotation(
        engine::EulerDegrees({0, 0, car->oran * kNeedleDegreesPerRatio + kNeedleRestDegrees}));
}

void RaceReadouts::GearTextAnimater(bool upOrDown) {
    engine::Text* text = gearUpAndDownText.Get();
    if (!text) return;
    engine::Transform& transform = text->transform();

    // Completing the running hint would queue its fade; the generation tells that fade it is stale.
    const unsigned generation = ++gearHintGeneration_;
    // Has to follow the increment. Completing the old hint runs its callback, which still holds
    // the old number, say 4 against 5 now, and so returns before starting a fade. The lines below
    // undo what that hint left behind, a changed scale or an alpha near 0.
    engine::Tweens::Kill(&transform, true);
    transform.SetLocalScale(glm::vec3(1.0f));
    text->color = engine::Color::white;

    const engine::Ref<engine::Text> hint(text);
    // The callback reads this component's counter, hence the link to it. The text is held by a Ref
    // and checked, as it could go first.
    engine::Tweens::Scale(transform, kGearHintScale, kGearHintStepSeconds)
        .SetLoops(kGearHintLoops, engine::LoopType::Yoyo)
        .SetLink(*this)
        .OnComplete([this, hint, generation] {
            engine::Text* shown = hint.Get();
            if (!shown || generation != gearHintGeneration_) return;
            engine::Tweens::Fade([shown] { return shown->color; }, [shown](engine::Color c) { shown->color = c; }, 0.0f,
                                 kGearHintFadeSeconds, engine::TweenLink(shown->transform()));
        });
    text->text = upOrDown ? "GEAR UP!" : "GEAR DOWN!";
}

void RaceReadouts::EngineStopFunc() {
    engine::Text* caption = engineStopText.Get();
    if (!caption) return;
    engine::TweenRunner& tweens = engine::TweenRunner::Of(world());
    // A stall soon after another starts the caption over; the old fade must not hide it early.
    tweens.KillTweensOf(caption);
    caption->color = engine::Color::white;
    engine::RectTransform* rect = caption->GetComponent<engine::RectTransform>();
    // Placed before it is switched on, so a restarted caption does not appear where the last rise
    // left it, somewhere between 570 and 670.
    if (rect) rect->anchoredPosition = kStallCaptionFrom;
    caption->gameObject().SetActive(true);
    if (rect) {
        auto rise = std::make_shared<engine::ValueTween<float>>(
            [rect] { return rect->anchoredPosition.y; }, [rect](float y) { rect->anchoredPosition.y = y; },
            kStallCaptionFrom.y + kStallCaptionRise, kStallCaptionSeconds, engine::TweenLink(*rect));
        // The rise is linked to the rect but targeted at the caption, so that
        // KillTweensOf(caption) stops it too when another stall follows.
        rise->SetTarget(caption);
        tweens.Add(std::move(rise));
    }
    // The fade also ends the caption: when it completes, the object is switched off. Without a
    // RectTransform there is no rise, but the fade and this clean-up still run.
    auto fade = std::make_shared<engine::ValueTween<float>>([caption] { return caption->color.a; },
                                                            [caption](float a) { caption->color.a = a; }, 0.0f,
                                                            kStallCaptionSeconds, engine::TweenLink(*caption));
    const engine::Ref<engine::Text> shown = caption;
    fade->OnComplete([shown] {
        if (engine::Text* t = shown.Get()) t->gameObject().SetActive(false);
    });
    tweens.Add(std::move(fade));
}

}  // namespace game
