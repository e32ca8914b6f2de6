/*
 * Takes the explosion panel from its opening to one of its exits. A WreckFrozen event opens it and
 * rearms the countdown, which Update then steps only while the car is exploded and the race state
 * is Failed. A watched continue sets the state back to Normal and resumes the car; a skipped one,
 * or the try-again button, reloads the scene. explodeCountdownEnded_ lets the countdown end once
 * per opening, and givenUp_ stays set until the reload so that both buttons ignore later presses.
 */
#include "game/ui/ExplodePanel.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdSession.h"
#include "game/controls/ShiftKnob.h"
#include "game/controls/SmallCircle.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/ui/HUD.h"
#include "game/ui/NitroScreen.h"
#include "game/ui/RaceReadouts.h"
#include "game/vehicle/Player.h"
#include "game/vehicle/Timer.h"

namespace game {
namespace {

// The try-again button comes once this little time is left.
constexpr float kTryAgainAtSecondsLeft = 0.2f;
constexpr float kBarEmptySeconds = 0.15f;
constexpr float kTryAgainTextAlpha = 0.82f;
constexpr float kTryAgainTextFadeSeconds = 0.5f;
// The two waits run one after the other, so the reload comes no sooner than about 0.4 s after the
// press.
constexpr float kTryAgainInterstitialAfter = 0.1f;
constexpr float kTryAgainReloadAfter = 0.3f;
constexpr float kFingerFadeSeconds = 0.2f;

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Tests the whole hierarchy: a button that is active itself but sits under a closed panel does not
// count as showing.
bool Showing(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->ActiveInHierarchy();
}

// The midpoint of two opposite corners, or nothing while the button is hidden or has no rectangle.
std::optional<glm::vec2> CentreOnScreen(const engine::Ref<engine::GameObject>& button) {
    if (!Showing(button)) return std::nullopt;
    const auto* rect = button->GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

// Null when the holder is unset, has no children, or its first child carries no text.
engine::Text* FirstChildText(const engine::Ref<engine::GameObject>& holder) {
    engine::GameObject* o = holder.Get();
    if (!o || o->transform().ChildCount() == 0) return nullptr;
    return o->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
}

// The cast cuts the fraction off: 2.9 reads "2", and the last second reads "0".
std::string WholeSeconds(float seconds) { return std::to_string(static_cast<int>(seconds)); }

}  // namespace

void ExplodePanel::Awake() {
    Race(*this).explodePanel = this;
    Race(*this).events.Subscribe(*this, [this](const RaceEvent& event) { OnRaceEvent(event); });
}

void ExplodePanel::Start() {
    Show(explodePanel, false);
    Show(explodeTryAgainButton, false);
}

void ExplodePanel::OnRaceEvent(const RaceEvent& event) {
    if (event.kind == RaceEventKind::WreckFrozen) ExplodedPanelOpener();
}

void ExplodePanel::Update() {
    const RaceContext& race = Race(*this);
    Player* car = race.player.Get();
    Timer* countdown = car ? car->timer.Get() : nullptr;
    // An explosion alone is not enough: once a continue has set the state to Normal, the countdown
    // must no longer be stepped.
    if (!countdown || !car->Exploded() || race.state != GameState::Failed) return;
    ExplodeCountdownStep(*countdown);
}

void ExplodePanel::ExplodedPanelOpener() {
    if (NitroScreen* nitro = Race(*this).nitro.Get()) Show(nitro->gameplayNitroButton, false);
    Show(explodePanel, true);
    Show(explodeTryAgainButton, false);
    // The panel can open again after a continue in the same race. If the flag stayed set from the
    // last countdown, ExplodeCountdownStep would return at once and the try-again button would
    // never come.
    explodeCountdownEnded_ = false;
    const Player* car = Race(*this).player.Get();
    const float length = car ? car->explodedTimerSecondLocal : 0.0f;
    if (engine::Text* seconds = explodeTimeProgressText.Get()) seconds->text = WholeSeconds(length);
    if (engine::Image* bar = explodeTimeProgress.Get()) bar->fillAmount = 1.0f;
}

void ExplodePanel::ExplodeCountdownStep(Timer& countdown) {
    // Until the panel shows, a timer that has not started yet would pass for a finished one in the
    // test below.
    if (explodeCountdownEnded_ || !Showing(explodePanel)) return;
    // A countdown that never ran (a length of 0 or less) or that a long frame ran past its
    // last 0.2 s ends here all the same: the player must always get the way out.
    if (!countdown.Running() || countdown.SecondsLeft() <= kTryAgainAtSecondsLeft) {
        EndExplodeCountdown(countdown);
        return;
    }
    // With 2 s left of 5 the bar stands at 0.4 and the text reads "2". A total of 0 empties the
    // bar instead of dividing by zero.
    const float total = countdown.totalSecondsPublic;
    if (engine::Image* bar = explodeTimeProgress.Get())
        bar->fillAmount = total > 0.0f ? countdown.SecondsLeft() / total : 0.0f;
    if (engine::Text* seconds = explodeTimeProgressText.Get()) seconds->text = WholeSeconds(countdown.SecondsLeft());
}

void ExplodePanel::EndExplodeCountdown(Timer& countdown) {
    // Set first, so that the next frame's step returns early and the tweens below start only once.
    // The panel itself stays open, which leaves the continue button available beside try again.
    explodeCountdownEnded_ = true;
    countdown.Stop();
    if (engine::Image* bar = explodeTimeProgress.Get()) {
        // Starts from wherever the bar stands and takes it to empty. The lambdas hold a raw
        // pointer, so the tween is linked to the bar.
        engine::Tweens::Fill([bar] { return bar->fillAmount; }, [bar](float f) { bar->fillAmount = f; }, 0.0f,
                             kBarEmptySeconds, engine::TweenLink(*bar));
    }
    Show(explodeTryAgainButton, true);
    if (engine::Text* label = FirstChildText(explodeTryAgainButton)) {
        engine::Tweens::Fade([label] { return label->color; }, [label](engine::Color c) { label->color = c; },
                             kTryAgainTextAlpha, kTryAgainTextFadeSeconds, engine::TweenLink(*label));
    }
}

// The ad manager reports "user_continue_ads_speed_up" once the video has been watched.
void ExplodePanel::ExplodePanelRewardedButtonHandleEvent() {
    if (givenUp_) return;  // the race is over and reloading
    if (AdManager* ads = AdSession::ManagerOf(*this))
        ads->ShowRewarded(RewardedAdsType::CONTINUE, AdScreensRef::Of(*this));
}

void ExplodePanel::ExplodePanelRewardedTrigger() {
    RaceContext& race = Race(*this);
    const Profile& profile = Session(*this).profile;
    // Ends the stepping in Update, which runs only in the Failed state.
    race.state = GameState::Normal;
    Show(explodePanel, false);
    if (RaceReadouts* readouts = race.readouts.Get()) {
        if (engine::GameObject* gears = readouts->selectedGear()) gears->SetActive(true);
        Show(readouts->speedoMeterArea, true);
        Show(readouts->retryButton, true);
    }
    if (Player* car = race.player.Get()) car->ResumeAfterContinue();
    const HUD* hud = race.hud.Get();
    const float nitroLevel = hud ? hud->nitroActivateLevelLocal : 0.0f;
    // A level of 0 means no nitro at all, as does a missing HUD. With a level of 5 the button
    // returns from player level 5 on.
    if (nitroLevel != 0.0f && nitroLevel <= static_cast<float>(profile.Level())) {
        if (NitroScreen* nitro = race.nitro.Get()) Show(nitro->gameplayNitroButton, true);
    }
    engine::TweenRunner& tweens = engine::TweenRunner::Of(world());
    // Ends the tweens still bound to the camera, so that none runs on into the resumed race.
    if (engine::Camera* camera = engine::Camera::Main(world())) tweens.KillTweensOf(camera, true);
    ShiftKnob* knob = race.knob.Get();
    if (knob) knob->MoveThere(knob->startingSmallCircle.Get());
    // The finger is reached through the knob, so without a knob there is none. Its object stays
    // active; only the alpha of its image goes to 0, after the tweens on its transform are ended.
    if (engine::GameObject* finger = knob ? knob->tutorialParmak.Get() : nullptr) {
        tweens.KillTweensOf(&finger->transform(), true);
        if (auto* image = finger->GetComponent<engine::Image>()) {
            engine::Tweens::Fade([image] { return image->color; }, [image](engine::Color c) { image->color = c; }, 0.0f,
                                 kFingerFadeSeconds, engine::TweenLink(*image));
        }
    }
}

// Reloads at once, without the waits and the interstitial of the try-again path.
void ExplodePanel::ExplodedPanelOpenerAfterSkippedAds() {
    Session(*this).analytics.Event("user_exploded_skippedReward", Session(*this).profile.Level());
    world().Scenes().ReloadActiveScene();
}

void ExplodePanel::ExplodePanelTryAgainButtonHandleEvent() {
    // The scene reloads a moment after the first press; a second press in that moment would
    // report the failure twice and queue a second interstitial.
    if (givenUp_) return;
    givenUp_ = true;
    GameSession& session = Session(*this);
    // A 1 left from an earlier win would pass through HUD::SetValues into the next scene as a won
    // race, so giving up clears it.
    session.profile.SetLevelStatus(0);
    session.analytics.Event("user_exploded_noThanks", session.profile.Level());
    session.analytics.LevelFailed(session.profile.Level());
    StartRoutine(DelayerForIns());
}

engine::Routine ExplodePanel::DelayerForIns() {
    co_await engine::WaitForSeconds(kTryAgainInterstitialAfter);
    // Without an ad manager the interstitial is skipped, but the reload below still follows.
    if (AdManager* ads = AdSession::ManagerOf(*this)) ads->ShowInterstitial(true);
    co_await engine::WaitForSeconds(kTryAgainReloadAfter);
    world().Scenes().ReloadActiveScene();
}

std::optional<glm::vec2> ExplodePanel::ExplodeTryAgainScreenPoint() const {
    return CentreOnScreen(explodeTryAgainButton);
}

std::optional<glm::vec2> ExplodePanel::ExplodeContinueScreenPoint() const {
    return CentreOnScreen(explodeContinueButton);
}

}  // namespace game
