#include "game/ui/NitroScreen.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdSession.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/track/CameraController.h"
#include "game/ui/HUD.h"
#include "game/ui/PreRaceScreen.h"
#include "game/ui/RaceReadouts.h"
#include "game/vehicle/Player.h"

namespace game {
namespace {

constexpr float kNitroPanelAfter = 0.11f;
constexpr float kFinishSlowMotionSeconds = 1.0f;
constexpr float kSlowMotionStart = 0.001f;
constexpr float kFixedStepAtScaleOne = 0.02f;
// The in-race offer comes this long after the activation second.
constexpr float kGameplayNitroExtraSeconds = 4.0f;

// The slow motion's camera, unless a prize line has set it already.
constexpr float kNitroFieldOfView = 86.0f;
constexpr float kNitroFollowSpeed = 1.0f;
constexpr glm::vec3 kNitroOffset{2.0f, 6.0f, -6.0f};

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

void SetMotionBlur(engine::World& world, bool on) {
    if (engine::Camera* camera = engine::Camera::Main(world)) camera->motionBlur = on;
}

}  // namespace

void NitroScreen::Awake() {
    Race(*this).nitro = this;
    Race(*this).events.Subscribe(*this, [this](const RaceEvent& event) { OnRaceEvent(event); });
}

void NitroScreen::Start() { Show(gameplayNitroButton.Get(), false); }

void NitroScreen::OnRaceEvent(const RaceEvent& event) {
    switch (event.kind) {
        case RaceEventKind::MovedOff:
            movedOff_ = true;
            if (const Player* car = Race(*this).player.Get(); car && car->isNitroOnline) NitroCloserDelayStarter();
            break;
        case RaceEventKind::Won:
        case RaceEventKind::Lost: Show(gameplayNitroButton.Get(), false); break;
        default: break;
    }
}

// The panel belongs to the race readouts and is looked up on each call. Null is a valid result:
// Show ignores it and NitroTapScreenPoint returns no point.
engine::GameObject* NitroScreen::NitroPanel() const {
    const RaceReadouts* readouts = Race(*this).readouts.Get();
    return readouts ? readouts->nitroPanel.Get() : nullptr;
}

void NitroScreen::NitroPanelAndSlowMotionOpen() { StartRoutine(NitroPanelRoutine()); }

engine::Routine NitroScreen::NitroPanelRoutine() {
    co_await engine::WaitForSeconds(kNitroPanelAfter);
    SlowMotion(kFinishSlowMotionSeconds);
    Show(NitroPanel(), true);
}

void NitroScreen::SlowMotion(float duration) {
    engine::Clock& clock = world().clock();
    // The step is taken from the time scale of this moment and stays after the slow motion.
    clock.fixedDeltaTime = clock.timeScale * kFixedStepAtScaleOne;
    Race(*this).isNitroOnline = true;
    auto slow = std::make_shared<float>(kSlowMotionStart);
    const engine::Ref<NitroScreen> self(this);
    engine::Tweens::To<float>([slow] { return *slow; }, [slow](float c) { *slow = c; }, 1.0f, duration,
                              engine::TweenLink(*this))
        .OnUpdate([self, slow] {
            NitroScreen* screen = self.Get();
            if (!screen) return;
            engine::Clock& c = screen->world().clock();
            c.timeScale = *slow;
            screen->nitroGauge.Update(c.unscaledDeltaTime);
            if (engine::GameObject* needle = screen->nitroIbre.Get()) {
                needle->transform().SetLocalRotation(
                    engine::EulerDegrees({0.0f, 0.0f, screen->nitroGauge.NeedleDegrees()}));
            }
        })
        .OnComplete([self] {
            NitroScreen* screen = self.Get();
            if (!screen) return;
            RaceContext& race = Race(*screen);
            Show(screen->NitroPanel(), false);
            const float impulse = screen->nitroGauge.Push();
            if (Player* car = race.player.Get()) {
                car->FinishNitroPush(impulse);
            }
            race.isNitroOnline = false;
            engine::Camera* camera = engine::Camera::Main(screen->world());
            if (camera && camera->fieldOfView != kNitroFieldOfView) {
                if (auto* chase = camera->GetComponent<CameraController>()) {
                    chase->followSpeed = kNitroFollowSpeed;
                    chase->offset = kNitroOffset;
                }
                camera->fieldOfView = kNitroFieldOfView;
            }
        });
}

void NitroScreen::NitroTapTapTap() { nitroGauge.Tap(); }

std::optional<glm::vec2> NitroScreen::NitroTapScreenPoint() const {
    const engine::GameObject* panel = NitroPanel();
    if (!panel || !panel->ActiveInHierarchy()) return std::nullopt;
    const auto* rect = panel->GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (100, 200) and (500,
    // 600) give (300, 400).
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

// The ad manager reports "user_rocketLaunch_ads_rewarded" once the video has been watched; the
// button goes either way.
void NitroScreen::NitroLaunchAdsHandleEvent() {
    if (AdManager* ads = AdSession::ManagerOf(*this)) {
        ads->ShowRewarded(RewardedAdsType::ROCKET_LAUNCH, AdScreensRef::Of(*this));
    }
    if (PreRaceScreen* preRace = Race(*this).preRace.Get()) Show(preRace->rocketStartButton.Get(), false);
}

void NitroScreen::NitroLaunchAdsRewardTrigger() {
    Player* car = Race(*this).player.Get();
    if (!car) return;
    car->SetNitro(true);
    // A video that ends after the car has left the line would otherwise leave the push and the
    // overheat immunity on for the rest of the race: the move-off that starts its time is past.
    if (movedOff_) NitroCloserDelayStarter();
}

void NitroScreen::StartNitroCountdown() {
    const HUD* hud = Race(*this).hud.Get();
    // Without a HUD the wait is just the extra 4 seconds; an activation second of 3 makes it 7.
    const float wait = (hud ? hud->nitroActivateSecondLocal : 0.0f) + kGameplayNitroExtraSeconds;
    // The screen and the wait are passed as parameters, not captured. Parameters are copied into
    // the coroutine's frame, whereas captures would die with this temporary lambda at the end of
    // the statement, while the routine is still waiting.
    StartRoutine([](engine::Ref<NitroScreen> screen, float seconds) -> engine::Routine {
        co_await engine::WaitForSeconds(seconds);
        if (NitroScreen* s = screen.Get()) Show(s->gameplayNitroButton.Get(), true);
    }(engine::Ref<NitroScreen>(this), wait));
}

// The ad manager holds the race still while the video plays and reports
// "user_nitroGameplay_ads_rewarded" once it has been watched. The offer stays for another go.
void NitroScreen::NitroGameplayAdsHandleEvent() {
    if (AdManager* ads = AdSession::ManagerOf(*this))
        ads->ShowRewarded(RewardedAdsType::NITRO, AdScreensRef::Of(*this));
}

void NitroScreen::NitroGameplayAdsRewardTrigger() {
    world().clock().timeScale = 1.0f;
    if (Player* car = Race(*this).player.Get()) car->SetNitro(true);
    StartRoutine(NitroCloserDelayer());
}

void NitroScreen::NitroCloserDelayStarter() { StartRoutine(NitroCloserDelayer()); }

engine::Routine NitroScreen::NitroCloserDelayer() {
    const unsigned generation = ++nitroGeneration_;
    const engine::Ref<Player> car = Race(*this).player;
    if (Player* p = car.Get()) p->FireHoleFunc();
    SetMotionBlur(world(), true);
    const float seconds = car ? car->nitroTimerLocal : 0.0f;
    co_await engine::WaitForSeconds(seconds);
    // A later reward runs its own time; this one must not cut it short.
    if (generation != nitroGeneration_) co_return;
    if (Player* p = car.Get()) {
        p->SetNitro(false);
        p->FireHoleCloserFunc();
    }
    SetMotionBlur(world(), false);
}

}  // namespace game
