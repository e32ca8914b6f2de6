/*
 * Turns a request to move the lever into a gear on the car, a label, a vibration and a
 * changed-gear report, and plays the tutorial's finger hints. Pointer, gate and key input meet in
 * MoveThere, which records the old gear and lets GearControl engage the new one, either at once or
 * at the end of the tweened easy-tap route. Race events come in through OnRaceEvent, which starts
 * hints, dismisses them or handles a stall. The finger hints are chains of tweens that share
 * fingerHint_: a step continues only while the number it captured is still the current one.
 * Engaging a gear sets the profile's tutorial flag to 1, which also ends the hints.
 */
#include "game/controls/ShiftKnob.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/DriveMode.h"
#include "game/publisher/GearEvents.h"
#include "game/profile/Haptics.h"
#include "game/controls/SmallCircle.h"
#include "game/session/GameManager.h"
#include "game/race/GameState.h"
#include "game/vehicle/Player.h"
#include "game/session/GameSession.h"
#include "game/race/RaceContext.h"

// Sections: life cycle · knob press and release · MoveThere and GearControl · the easy-tap path ·
// engage and neutral effects · keyboard · the tutorial finger.

namespace game {

namespace {

constexpr int kTopGearOfAnyBox = 8;
constexpr int kBaseForwardGears = 5;
constexpr float kFingerPressedScale = 0.8f;
constexpr float kFingerShrinkSeconds = 0.3f;
constexpr float kFingerToRailSeconds = 0.5f;
constexpr float kFingerAlongRailSeconds = 0.4f;
constexpr float kFingerSameColumnSeconds = 0.1f;
constexpr float kFingerIntoGateSeconds = 0.4f;
constexpr float kFingerSwipeSeconds = 0.4f;
constexpr float kFingerPulseSeconds = 0.5f;

// Tests against the largest box, not the player's own: 8 passes even when fewer gears are fitted.
// Callers that need the real limit add TransmissionUpgrade to kBaseForwardGears.
bool IsForwardGear(int gearIndex) { return gearIndex >= 1 && gearIndex <= kTopGearOfAnyBox; }

bool RaceRunningOrAboutTo(const RaceContext& race) {
    return race.state == GameState::BeforeStart || race.state == GameState::Normal;
}

engine::TweenRunner& Tweens(engine::World& world) {
    if (engine::TweenRunner* runner = world.GetSubsystem<engine::TweenRunner>()) return *runner;
    return engine::TweenRunner::Of(world);
}

engine::RectTransform* RectOf(const engine::GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// --- Life cycle ----------------------------------------------------------------------------

void ShiftKnob::Awake() {
    // Being the registered knob decides who answers race events, because the subscription itself
    // stays in place when another panel's knob takes over.
    RaceContext& race = Race(*this);
    race.knob = this;
    race.events.Subscribe(*this, [this](const RaceEvent& event) { OnRaceEvent(event); });
}

// A panel shown again after another one is the panel in use once more.
void ShiftKnob::OnEnable() { Race(*this).knob = this; }

// A hidden pattern (the result card took the screen) or a scene that goes never sees the
// pointer's release; the next race must not start with the knob held.
void ShiftKnob::OnDisable() { isOnClick = false; }

void ShiftKnob::OnRaceEvent(const RaceEvent& event) {
    // Only the knob of the pattern in use answers the car.
    if (Race(*this).knob.Get() != this) return;
    // FingerWanted and ShiftHinted deliberately share one path: both point the finger at the gear
    // the event carries.
    switch (event.kind) {
        case RaceEventKind::FingerWanted:
        case RaceEventKind::ShiftHinted: TutorialSignalFinger(event.gear); break;
        case RaceEventKind::FingerDismissed: FadeOutFinger(); break;
        case RaceEventKind::EngineStopped:
            StallToNeutral();
            // Cleared after StallToNeutral, not before: with a neutral gate that call runs
            // MoveThere, which stores a non-zero current gear in lastGear. The next gear then
            // counts as a shift from 0.
            lastGear = 0;
            if (event.up) {
                // The flag has to be back at 0 first, since TutorialSignalFinger returns at once
                // for any other value.
                Session(*this).profile.SetTutorial(0);
                TutorialSignalFinger(1);
            }
            break;
        default: break;
    }
}

void ShiftKnob::Start() {
    // May come out empty if the race has no player yet; Car() asks again on later use.
    player = Race(*this).player.Get();
    currentSmallCircle = startingSmallCircle;
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
        if (const SmallCircle* rest = startingSmallCircle.Get())
            rect->anchoredPosition = PositionOf(rest->gameObject());
    }
    lastGear = 0;
    tempGear = 0;
}

void ShiftKnob::OnDestroy() { isOnClick = false; }

Player* ShiftKnob::Car() {
    if (!player) player = Race(*this).player.Get();
    return player.Get();
}

// Gives nullptr for an entry outside the list, an empty reference or an object without a
// SmallCircle, so callers can pass a computed entry such as −1 and test the result.
SmallCircle* ShiftKnob::GateAt(int entry) const {
    if (entry < 0 || entry >= static_cast<int>(smallCircleList.size())) return nullptr;
    const engine::GameObject* gate = smallCircleList[static_cast<size_t>(entry)].Get();
    return gate ? gate->GetComponent<SmallCircle>() : nullptr;
}

// Gear 3 is entry 3 in a layout with a neutral gate and entry 2 in one without. Gear 0 without a
// neutral gate becomes entry −1, for which GateAt gives nullptr.
SmallCircle* ShiftKnob::GateOfGear(int gear) const {
    return GateAt(HasNeutralGate(CurrentDriveMode(Session(*this).profile)) ? gear : gear - 1);
}

// An object without a RectTransform counts as lying at (0, 0), which cannot be told apart from a
// gate that really is there.
glm::vec2 ShiftKnob::PositionOf(const engine::GameObject& object) {
    const engine::RectTransform* rect = RectOf(&object);
    return rect ? rect->anchoredPosition : glm::vec2(0.0f);
}

glm::vec2 ShiftKnob::Position() const { return PositionOf(gameObject()); }

glm::vec2 ShiftKnob::ScreenPointOf(const engine::GameObject& object) {
    const engine::RectTransform::Layout layout = engine::RectTransform::LayoutOf(object);
    return layout.ToScreen(layout.rect.Center());
}

std::vector<SmallCircle*> ShiftKnob::DragPathTo(const SmallCircle* target) const {
    SmallCircle* from = currentSmallCircle.Get();
    if (!from || !target || from == target) return {};
    // Breadth first over the neighbour lists: the shortest way a finger can drag.
    std::vector<SmallCircle*> seen{from};
    // Runs parallel to seen: cameFrom[i] is the index of the gate from which seen[i] was reached.
    // Entry 0 is the start and its value is only a filler.
    std::vector<size_t> cameFrom{0};
    // The size is read again on each pass because seen grows inside the loop and doubles as the
    // search queue.
    for (size_t i = 0; i < seen.size(); ++i) {
        for (const engine::Ref<SmallCircle>& next : seen[i]->gidilebilecekYollar) {
            SmallCircle* gate = next.Get();
            if (!gate || std::find(seen.begin(), seen.end(), gate) != seen.end()) continue;
            seen.push_back(gate);
            cameFrom.push_back(i);
            if (gate != target) continue;
            std::vector<SmallCircle*> path;
            // Walks back from the target and stops at index 0, so the start gate is left out. For
            // A to C through B, seen is {A, B, C} and cameFrom {0, 0, 1}; the walk collects C, B,
            // and the reversal gives B, C.
            for (size_t at = seen.size() - 1; at != 0; at = cameFrom[at]) path.push_back(seen[at]);
            std::reverse(path.begin(), path.end());
            return path;
        }
    }
    return {};
}

void ShiftKnob::SetLabel(int gear) {
    if (engine::Text* text = gearText.Get()) text->text = IsForwardGear(gear) ? std::to_string(gear) : "N";
}

void ShiftKnob::MoveKnob(glm::vec2 to, float seconds) {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::TweenRunner& tweens = Tweens(world());
    // A newer move owns the knob; the older one would only fight it to the same end.
    tweens.KillTweensOf(rect);
    tweens.Add(std::make_shared<engine::ValueTween<glm::vec2>>([rect] { return rect->anchoredPosition; },
                                                               [rect](glm::vec2 p) { rect->anchoredPosition = p; }, to,
                                                               seconds, engine::TweenLink(*rect)));
}

// --- Knob press and release ----------------------------------------------------------------

void ShiftKnob::OnPointerDown(const engine::PointerEventData& /*data*/) { Press(); }

void ShiftKnob::OnPointerUp(const engine::PointerEventData& /*data*/) { Release(); }

// Opens the shift on the car that Release closes with EndShift. ShiftBy uses the same pair around
// a keyboard move, so both ways of shifting bracket the gear change alike.
void ShiftKnob::Press() {
    isOnClick = true;
    if (Player* car = Car()) car->BeginShift();
    // The first level has no start lights: the race begins with the first touch of the lever.
    // Swiping starts elsewhere, on the drive panel.
    const Profile& profile = Session(*this).profile;
    // EngageEffects sets the tutorial flag to 1, so after the first engaged gear this condition
    // stops holding until a stall event puts the flag back to 0.
    if (profile.Level() == 1 && profile.Tutorial() == 0 && CurrentDriveMode(profile) != DriveMode::Swipe) {
        Race(*this).BeginRace();
    }
}

void ShiftKnob::Release() {
    isOnClick = false;
    Player* car = Car();
    const SmallCircle* on = currentSmallCircle.Get();
    // Neutral, or a point of the pattern beyond the top gear: the lever springs back to rest.
    const int beyondTopGear = Session(*this).profile.TransmissionUpgrade() + kBaseForwardGears + 1;
    if (on && (on->index == 0 || on->index > beyondTopGear)) {
        if (const SmallCircle* rest = startingSmallCircle.Get()) {
            const glm::vec2 restAt = PositionOf(rest->gameObject());
            if (Position() != restAt) MoveKnob(restAt, kReturnToRestSeconds);
        }
        // Changes at once, while the knob may still be sliding for 0.15 s, so a move begun during
        // the slide already starts from the rest gate.
        currentSmallCircle = startingSmallCircle;
        if (car) car->IdleEngine();
        if (engine::Text* text = gearText.Get()) text->text = "N";
        // A stall reports itself; the lever thrown back by it is no shift of the player's.
        if (car && car->currentGear != tempGear && !car->stallUnderWay) {
            // MoveThere does not report a move that ends in neutral, so it is done here, once the
            // lever is let go. Dragged from gear 3 to neutral, tempGear is 3 and the car's gear 0,
            // which reports 3 to 0. Clearing lastGear makes the next gear a shift from 0.
            SendChangedGear(tempGear);
            lastGear = 0;
        }
    }
    // Outside the branch above, so that a release on a gear's gate closes the shift as well.
    if (car) car->EndShift();
}

// --- MoveThere and GearControl ---------------------------------------------------------------

void ShiftKnob::MoveThere(SmallCircle* target) {
    if (!target) return;
    Player* car = Car();
    switch (CurrentDriveMode(Session(*this).profile)) {
        case DriveMode::Drag:
        case DriveMode::Swipe: MoveKnob(PositionOf(target->gameObject()), kDragMoveSeconds); break;
        case DriveMode::Tap: MoveKnob(PositionOf(target->gameObject()), kTapMoveSeconds); break;
        // The easy-tap knob travels its own path in GearControl.
        case DriveMode::EasyTap: break;
    }
    currentSmallCircle = target;
    // Read before GearControl, which changes the car's gear.
    const int before = car ? car->currentGear : 0;
    if (before != 0) {
        // A drag from 3 through neutral to 4 calls this method twice. The first call sets both
        // fields to 3 and reports nothing because the car ends in neutral. The second finds the
        // car in 0, resets only tempGear and keeps lastGear at 3, so a single shift from 3 to 4 is
        // reported.
        lastGear = tempGear = before;
    } else {
        tempGear = 0;
    }
    GearControl(target->index);
    // The car's gear operations end an overheat countdown themselves.
    if (car && lastGear != car->currentGear && car->currentGear != 0) SendChangedGear(lastGear);
}

// An index outside 1 to 8 is treated as neutral, in the easy-tap path as well as here.
void ShiftKnob::GearControl(int gearIndex) {
    if (CurrentDriveMode(Session(*this).profile) == DriveMode::EasyTap) {
        EasyTapGearControl(gearIndex);
        return;
    }
    const int gear = IsForwardGear(gearIndex) ? gearIndex : 0;
    // Needed for neutral, because NeutralEffects leaves the label alone; EngageEffects writes its
    // own.
    SetLabel(gear);
    if (gear == 0) {
        NeutralEffects();
    } else {
        EngageEffects(gear, FingerHide::Fade);
    }
}

// --- The easy-tap path -----------------------------------------------------------------------
// The knob runs the H: down to the rail under its gate, along the rail, up into the target. The
// car is in neutral for the whole way and the gear only engages on the last leg.

void ShiftKnob::EasyTapLeg(glm::vec2 to, std::function<void()> then) {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    // Without a RectTransform the leg is dropped together with `then`, so no later step of the
    // chain runs, including the one that engages the gear.
    if (!rect) return;
    auto leg = std::make_shared<engine::ValueTween<glm::vec2>>([rect] { return rect->anchoredPosition; },
                                                               [rect](glm::vec2 p) { rect->anchoredPosition = p; }, to,
                                                               kEasyTapLegSeconds, engine::TweenLink(*rect));
    if (then) leg->OnComplete(std::move(then));
    Tweens(world()).Add(std::move(leg));
}

// From gear 2 to gear 3 the car goes to neutral at once, the knob takes one leg to the rail under
// gate 2 and one along it to gate 3's column, gear 3 engages there after about 0.12 s, and a third
// leg enters the gate. From neutral the first of these legs falls away and the gear engages after
// about 0.06 s.
void ShiftKnob::EasyTapGearControl(int gearIndex) {
    Player* car = Car();
    if (car) car->BeginShift();
    // Kept in a local because SelectGear(0) below overwrites the gear, while the first leg still
    // needs the column the knob is leaving.
    const int from = car ? car->currentGear : 0;
    // The callbacks run after this method has returned, so they hold a Ref and check it again in
    // case the knob is gone by then.
    const engine::Ref<ShiftKnob> self = this;
    if (IsForwardGear(gearIndex)) {
        auto engageAndEnter = [self, gearIndex] {
            ShiftKnob* knob = self.Get();
            if (!knob) return;
            knob->EngageEffects(gearIndex, FingerHide::Deactivate);
            knob->EasyTapLeg(knob->GatePosition(gearIndex), nullptr);
        };
        if (from != 0) {
            if (car) car->SelectGear(0);
            EasyTapLeg(RailPoint(from), [self, gearIndex, engageAndEnter] {
                ShiftKnob* knob = self.Get();
                if (!knob) return;
                if (engine::Text* text = knob->gearText.Get()) text->text = "N";
                knob->EasyTapLeg(knob->RailPoint(gearIndex), engageAndEnter);
            });
        } else {
            EasyTapLeg(RailPoint(gearIndex), engageAndEnter);
        }
        return;
    }
    if (car) car->SelectGear(0);
    EasyTapLeg(RailPoint(from), [self] {
        ShiftKnob* knob = self.Get();
        if (!knob) return;
        // Label and vibration wait until the knob has reached the rail, although the car was put
        // in neutral when the move began.
        knob->NeutralEffects();
        if (engine::Text* text = knob->gearText.Get()) text->text = "N";
        knob->EasyTapLeg(knob->RailPoint(0), nullptr);
    });
}

// --- Engage and neutral effects --------------------------------------------------------------

void ShiftKnob::EngageEffects(int gear, FingerHide hide) {
    // The common end of both gear paths; they differ only in how the finger is hidden.
    if (Player* car = Car()) car->EngageGear(gear);
    SetLabel(gear);
    // From here TutorialSignalFinger returns early, so a repeat that is still waiting ends without
    // showing the finger.
    Session(*this).profile.SetTutorial(1);
    Session(*this).haptics.Vibrate(kEngageVibrationMs);
    HideFinger(hide);
}

void ShiftKnob::StallToNeutral() {
    if (HasNeutralGate(CurrentDriveMode(Session(*this).profile))) {
        MoveThere(startingSmallCircle.Get());
        return;
    }
    if (!Car()) return;
    // Brought in line with the neutral gear, because Release compares tempGear with the car's gear
    // to decide whether there is a change to report.
    tempGear = 0;
    SetLabel(0);
    NeutralEffects();
}

void ShiftKnob::NeutralEffects() {
    if (Player* car = Car()) car->DropToNeutral();
    Session(*this).haptics.Vibrate(kNeutralVibrationMs);
}

// The new gear is read from the car at this moment, so call it after the car has changed gear; the
// old one must be passed in.
void ShiftKnob::SendChangedGear(int previousGear) {
    const Player* car = Car();
    if (!car) return;
    GameSession& session = Session(*this);
    GearEvents::ChangedGear(session.analytics, session.profile.Level(), previousGear, car->currentGear, car->KMh);
}

// --- Keyboard --------------------------------------------------------------------------------

void ShiftKnob::ShiftBy(int step) {
    const Player* car = Car();
    if (!car || step == 0) return;
    const DriveMode mode = CurrentDriveMode(Session(*this).profile);
    const int topGear = kBaseForwardGears + Session(*this).profile.TransmissionUpgrade();
    // Only the sign of `step` counts. With 5 gears, up from 5 gives 6 and finds no target; down
    // from 1 gives 0, which has a target only where there is a neutral gate; down from neutral
    // gives −1 and does nothing.
    const int next = car->currentGear + (step > 0 ? 1 : -1);
    SmallCircle* target = nullptr;
    if (next >= 1 && next <= topGear) {
        target = GateOfGear(next);
    } else if (next == 0 && HasNeutralGate(mode)) {
        target = GateAt(0);
    }
    if (!target || target == currentSmallCircle.Get()) return;
    // A key does what the player's hand would: tap the gate in the tap modes, else grab the
    // knob, move it onto the gate and let go.
    if (mode == DriveMode::EasyTap || mode == DriveMode::Tap) {
        target->Tap();
        return;
    }
    // The order matters: Release looks at the gate and the tempGear that MoveThere has just set,
    // and it is Release that reports a shift into neutral.
    Press();
    MoveThere(target);
    Release();
}

// --- The tutorial finger ---------------------------------------------------------------------

glm::vec2 ShiftKnob::GatePosition(int entry) const {
    const engine::GameObject* gate = entry >= 0 && entry < static_cast<int>(smallCircleList.size())
                                         ? smallCircleList[static_cast<size_t>(entry)].Get()
                                         : nullptr;
    // Falls back to the knob's own position for an entry outside the list. The swipe hint relies
    // on this in neutral, where it asks for entry −1 and the finger starts on the knob.
    return gate ? PositionOf(*gate) : Position();
}

// The point where the gate's column meets the neutral rail: a gate at (80, 120) gives (80, 0).
glm::vec2 ShiftKnob::RailPoint(int entry) const { return {GatePosition(entry).x, 0.0f}; }

void ShiftKnob::PlaceFinger(glm::vec2 at) {
    if (engine::RectTransform* rect = RectOf(tutorialParmak.Get())) rect->anchoredPosition = at;
}

void ShiftKnob::MoveFinger(glm::vec2 to, float seconds, std::function<void()> then) {
    engine::GameObject* finger = tutorialParmak.Get();
    engine::RectTransform* rect = RectOf(finger);
    if (!rect) return;
    auto move = std::make_shared<engine::ValueTween<glm::vec2>>([rect] { return rect->anchoredPosition; },
                                                                [rect](glm::vec2 p) { rect->anchoredPosition = p; }, to,
                                                                seconds, engine::TweenLink(*rect));
    // The finger as target lets KillTweensOf(finger) find this move. The link ties the tween to
    // the knob, which the completion callback uses through `this`.
    move->SetTarget(finger).SetLink(*this);
    // Captured when the step starts. A newer hint completes the old tweens, which fires their
    // callbacks; the outdated number keeps those from starting another step.
    const unsigned hint = fingerHint_;
    if (then) {
        move->OnComplete([this, hint, then = std::move(then)] {
            if (HintStillCurrent(hint)) then();
        });
    }
    Tweens(world()).Add(std::move(move));
}

void ShiftKnob::ScaleFinger(float to, float seconds, std::function<void()> then) {
    engine::GameObject* finger = tutorialParmak.Get();
    if (!finger) return;
    engine::Transform* t = &finger->transform();
    auto scale = std::make_shared<engine::ValueTween<glm::vec3>>(
        [t] { return t->LocalScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, glm::vec3(to, to, 1.0f), seconds,
        engine::TweenLink(*t));
    scale->SetTarget(finger).SetLink(*this);
    const unsigned hint = fingerHint_;
    // Guarded like the steps of MoveFinger, so an outdated shrink does not start the move that
    // follows it.
    if (then) {
        scale->OnComplete([this, hint, then = std::move(then)] {
            if (HintStillCurrent(hint)) then();
        });
    }
    Tweens(world()).Add(std::move(scale));
}

void ShiftKnob::PulseFinger(float to) {
    engine::GameObject* finger = tutorialParmak.Get();
    if (!finger) return;
    engine::Transform* t = &finger->transform();
    auto pulse = std::make_shared<engine::ValueTween<glm::vec3>>(
        [t] { return t->LocalScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, glm::vec3(to, to, 1.0f),
        kFingerPulseSeconds, engine::TweenLink(*t));
    // Swings back and forth without end and has no completion step, so it runs until its tweens
    // are killed. The scale swings between the value at the start and `to`: after the drag hint's
    // shrink that is 0.8 and 1, in the other modes 1 and 0.8.
    pulse->SetTarget(finger).SetLoops(-1, engine::LoopType::Yoyo);
    Tweens(world()).Add(std::move(pulse));
}

void ShiftKnob::StartHintRepeat(int gearIndex, bool onlyWhileRacing) {
    // The race state is checked when the repeat is scheduled, not again when the wait is over.
    if (onlyWhileRacing && !RaceRunningOrAboutTo(Race(*this))) return;
    StartRoutine(RepeatHint(gearIndex));
}

engine::Routine ShiftKnob::RepeatHint(int gearIndex) {
    co_await engine::WaitForSeconds(kHintRepeatSeconds);
    // Waits once and gives one hint; the repetition comes from that hint scheduling the next one
    // when its animation has got far enough.
    TutorialSignalFinger(gearIndex);
}

void ShiftKnob::TutorialSignalFinger(int gearIndex) {
    if (Session(*this).profile.Tutorial() != 0) return;
    engine::GameObject* finger = tutorialParmak.Get();
    if (!finger) return;
    // Drops a repeat still waiting from an earlier hint; otherwise it would pull the finger back
    // to the old gear up to 2 s later.
    StopAllRoutines();
    // A new hint first, so that the old chain, completed below, does not carry on.
    ++fingerHint_;
    Tweens(world()).KillTweensOf(finger, true);
    finger->SetActive(true);
    // Scale, colour and active state are all restored, because an earlier hint may have left the
    // finger shrunk by its pulse, faded to transparent or deactivated.
    finger->transform().SetLocalScale(glm::vec3(1.0f));
    if (engine::Image* image = finger->GetComponent<engine::Image>()) image->color = engine::Color::white;

    const Player* car = Car();
    const int current = car ? car->currentGear : 0;
    switch (CurrentDriveMode(Session(*this).profile)) {
        case DriveMode::Drag:
            // Shows the whole drag. From gear 2 to a gear in another column it shrinks as if
            // pressed (0.3 s), goes to the rail (0.5 s), along it (0.4 s) and into the gate (0.4
            // s), 1.6 s in all before the pulse and the 2 s wait.
            PlaceFinger(GatePosition(current));
            ScaleFinger(kFingerPressedScale, kFingerShrinkSeconds, [this, current, gearIndex] {
                // From neutral there is no gate to leave, so the finger goes straight to the rail
                // point of the wanted gear and the step along the rail is left out.
                if (current == 0) {
                    MoveFinger(RailPoint(gearIndex), kFingerToRailSeconds, [this, gearIndex] {
                        MoveFinger(GatePosition(gearIndex), kFingerIntoGateSeconds, [this, gearIndex] {
                            PulseFinger(1.0f);
                            // From neutral the hint keeps coming whatever the race state.
                            StartHintRepeat(gearIndex, false);
                        });
                    });
                    return;
                }
                MoveFinger(RailPoint(current), kFingerToRailSeconds, [this, current, gearIndex] {
                    // An exact comparison, so two gates count as one column only if their x values
                    // are identical. The finger then has no distance to cover on the rail and
                    // pauses 0.1 s instead of 0.4 s.
                    const bool sameColumn = RailPoint(current).x == RailPoint(gearIndex).x;
                    MoveFinger(RailPoint(gearIndex), sameColumn ? kFingerSameColumnSeconds : kFingerAlongRailSeconds,
                               [this, gearIndex] {
                                   MoveFinger(GatePosition(gearIndex), kFingerIntoGateSeconds, [this, gearIndex] {
                                       PulseFinger(1.0f);
                                       StartHintRepeat(gearIndex, true);
                                   });
                               });
                });
            });
            break;
        case DriveMode::EasyTap:
            // A tap needs no route, so the finger just pulses on the target. The gate is entry g
            // here, whereas the tap mode below uses g − 1.
            PlaceFinger(GatePosition(gearIndex));
            PulseFinger(kFingerPressedScale);
            StartHintRepeat(gearIndex, true);
            break;
        case DriveMode::Swipe:
            // The zigzag has no neutral gate: entry g − 1 is gear g.
            PlaceFinger(GatePosition(current - 1));
            // One straight line from gate to gate, without the rail, which is the diagonal the
            // player has to swipe.
            MoveFinger(GatePosition(gearIndex - 1), kFingerSwipeSeconds, [this, gearIndex] {
                PulseFinger(kFingerPressedScale);
                StartHintRepeat(gearIndex, true);
            });
            break;
        case DriveMode::Tap:
            PlaceFinger(GatePosition(gearIndex - 1));
            PulseFinger(kFingerPressedScale);
            StartHintRepeat(gearIndex, true);
            break;
    }
}

void ShiftKnob::HideFinger(FingerHide hide) {
    engine::GameObject* finger = tutorialParmak.Get();
    if (!finger) return;
    const Player* car = Car();
    // With no car the flag counts as true, so the running finger tweens are left alone.
    const bool hintsKeepRunning = car ? car->gearSupportStoppedIsActiveLocal : true;
    if (hide == FingerHide::Deactivate && hintsKeepRunning) {
        finger->SetActive(false);
    } else if (hintsKeepRunning) {
        // Fades without stopping the tweens, so the finger may go on moving while it disappears.
        // The branch below stops them first.
        FadeFinger();
    } else {
        FadeOutFinger();
    }
}

void ShiftKnob::FadeOutFinger() {
    engine::GameObject* finger = tutorialParmak.Get();
    if (!finger) return;
    // Raised before the kill, which completes the tweens and fires their callbacks; with the old
    // number still current, they would start the next step of the hint.
    ++fingerHint_;
    Tweens(world()).KillTweensOf(finger, true);
    // Has to follow the kill, since the fade is also a tween on the finger and would be completed
    // with the others.
    FadeFinger();
}

// Lowers only the alpha and leaves the object active; TutorialSignalFinger sets the colour back to
// white for the next hint.
void ShiftKnob::FadeFinger() {
    engine::GameObject* finger = tutorialParmak.Get();
    engine::Image* image = finger ? finger->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    auto fade = std::make_shared<engine::ValueTween<float>>([image] { return image->color.a; },
                                                            [image](float a) { image->color.a = a; }, 0.0f,
                                                            kFingerFadeSeconds, engine::TweenLink(*image));
    // Lets a new hint end a fade that is still running; otherwise the fade would go on pulling the
    // alpha to 0 under the new hint.
    fade->SetTarget(finger);
    Tweens(world()).Add(std::move(fade));
}

}  // namespace game
