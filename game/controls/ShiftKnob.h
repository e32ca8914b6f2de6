#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace game {

class Player;
class SmallCircle;
struct RaceEvent;

// The gear lever of one shift-pattern panel. It sits on one gate at a time; MoveThere puts it on
// another and engages what that gate stands for, whichever way the player asked (drag, tap,
// swipe, keys), so gear, label, vibration and the "user_changedGear" event behave alike in
// every drive mode. It also owns the tutorial's pointing finger.
//
// Gate order in smallCircleList: with a neutral gate, entry 0 is neutral and entry g gear g;
// without one (the zigzag), entry g − 1 is gear g. Panel positions are the anchored positions of
// the gates' and the knob's RectTransforms; the neutral rail is at vertical position 0.
class ShiftKnob : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr float kDragMoveSeconds = 0.12f;
    static constexpr float kTapMoveSeconds = 0.1f;
    static constexpr float kEasyTapLegSeconds = 0.06f;
    static constexpr float kReturnToRestSeconds = 0.15f;
    static constexpr float kFingerFadeSeconds = 0.2f;
    static constexpr float kHintRepeatSeconds = 2.0f;
    static constexpr int kEngageVibrationMs = 100;
    static constexpr int kNeutralVibrationMs = 75;

    // True while the pointer that pressed this knob is held down; cleared when the pattern is
    // hidden or the scene goes, so a release that never came cannot outlive the race.
    bool isOnClick = false;

    engine::Ref<Player> player;
    engine::Ref<SmallCircle> startingSmallCircle;
    engine::Ref<SmallCircle> currentSmallCircle;
    std::vector<engine::Ref<engine::GameObject>> smallCircleList;
    // The tutorial's pointing finger (parmak: finger).
    engine::Ref<engine::GameObject> tutorialParmak;
    engine::Ref<engine::Text> gearText;
    // Gear engaged before the latest move, kept across moves through neutral.
    int lastGear = 0;
    // Gear engaged just before the latest move (0 when that was neutral).
    int tempGear = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    // Knob pressed and released.
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void Press();
    void Release();

    void MoveThere(SmallCircle* target);
    // The engine stalled: the car drops to neutral. With a neutral gate the knob goes back to
    // rest there (MoveThere). The layouts without one have no gate that means neutral, and
    // their rest gate is first gear, so the knob stays where it is, reads "N" and engages
    // nothing: no shift the player never made, and first gear is a tap or swipe away.
    void StallToNeutral();
    void GearControl(int gearIndex);
    // The tutorial hint towards the gate of gear `gearIndex`; repeats every 2 s until a gear is
    // engaged.
    void TutorialSignalFinger(int gearIndex);
    // Stops the finger's animations (completing them) and fades it out.
    void FadeOutFinger();

    // One gear up (+1) or down (−1) the way the drive mode shifts; from neutral, up is gear 1
    // and gear 1 down is neutral. Used by the keyboard.
    void ShiftBy(int step);

    // The player's car: `player`, taken afresh from the race while it is empty.
    [[nodiscard]] Player* Car();

    // The gate that engages `gear` in this panel's order, or nullptr.
    [[nodiscard]] SmallCircle* GateOfGear(int gear) const;
    [[nodiscard]] SmallCircle* GateAt(int entry) const;
    [[nodiscard]] glm::vec2 Position() const;
    [[nodiscard]] static glm::vec2 PositionOf(const engine::GameObject& object);

    // For drivers that shift as a player would. The gates a drag has to enter, in order, to
    // take the knob from its gate to `target` along neighbours (empty when it cannot, or is
    // there); and the window pixel at the middle of a UI object, where a pointer should land.
    [[nodiscard]] std::vector<SmallCircle*> DragPathTo(const SmallCircle* target) const;
    [[nodiscard]] static glm::vec2 ScreenPointOf(const engine::GameObject& object);

private:
    void OnRaceEvent(const RaceEvent& event);
    enum class FingerHide { Fade, Deactivate };

    void SetLabel(int gear);
    void MoveKnob(glm::vec2 to, float seconds);
    void EasyTapGearControl(int gearIndex);
    // Chains one leg of the easy-tap path after another.
    void EasyTapLeg(glm::vec2 to, std::function<void()> then);
    void EngageEffects(int gear, FingerHide hide);
    void NeutralEffects();
    void HideFinger(FingerHide hide);
    void FadeFinger();
    void SendChangedGear(int previousGear);

    // Finger animation steps; each belongs to one hint, so a newer hint ends the older chain.
    [[nodiscard]] glm::vec2 GatePosition(int entry) const;
    [[nodiscard]] glm::vec2 RailPoint(int entry) const;
    void PlaceFinger(glm::vec2 at);
    void MoveFinger(glm::vec2 to, float seconds, std::function<void()> then);
    void ScaleFinger(float to, float seconds, std::function<void()> then);
    void PulseFinger(float to);
    void StartHintRepeat(int gearIndex, bool onlyWhileRacing);
    [[nodiscard]] bool HintStillCurrent(unsigned hint) const { return hint == fingerHint_; }
    engine::Routine RepeatHint(int gearIndex);

    unsigned fingerHint_ = 0;
};

}  // namespace game
