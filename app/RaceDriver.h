#pragma once

#include <deque>
#include <optional>

#include <glm/vec2.hpp>

#include "app/CommandLine.h"
#include "app/HumanShifter.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {
class OfflineHUD;
class Player;
}  // namespace game

namespace app {

// The headless player: taps to play, then shifts the way a person would in the profile's drive
// mode — dragging the knob along neighbouring gates (drag mode), tapping gates (easy tap and
// tap modes) or swiping the drive panel (swipe mode) — through pointer events only, at the
// moments its strategy picks. Before the tap it may spend its coins on the upgrade buttons.
// Placed in the launch scene as well, it claims the offline payout there. It lives in the race scene and is made anew with every load.
class RaceDriver : public engine::Component {
public:
    // `human` (the career's, outliving this scene) shifts for Driver::Human and is unused otherwise.
    // `shiftAt` moves one of Driver::Ideal's shifts.
    explicit RaceDriver(Driver strategy, Buyer buyer = Buyer::None, HumanShifter* human = nullptr,
                        std::optional<MovedShift> shiftAt = std::nullopt);
    void Update() override;

    // Whether a strategy wants the next gear at this smoothed engine-speed ratio, the engine
    // having been hot (raw ratio above 0.75) for `hotSeconds`.
    // The ideal driver is not one of these: it shifts by speed (IdealWantsUpShift).
    [[nodiscard]] static bool WantsUpShift(Driver strategy, float smoothedRatio, float hotSeconds);
    // Whether the ideal driver wants the next gear now: at the gear's ideal speed, less what the
    // car gains while the finger carries the knob over.
    [[nodiscard]] bool IdealWantsUpShift(const game::Player& player) const;

private:
    struct Gesture {
        enum Kind { Down, Move, Up } kind;
        glm::vec2 at;
    };
    // Presses the result panel's triple offer once it shows after a win, then its way on if the
    // offer paid nothing; true while the panel is up.
    bool PressResultButton();
    // Continue or try again on the explosion panel; true while it is up.
    bool AnswerExplodePanel();
    [[nodiscard]] Driver LearnedStrategy() const;
    // Taps the finish nitro's panel while it shows; true then.
    bool TapNitro();
    // On the launch screen: banks an offline payout that waits for its claim.
    bool PressOfflineClaim();
    // A prompt over the pre-race screen (the name asked for at level 3) is closed first, as a
    // player who does not want to type would; true while it does so.
    bool ClosePrompt();
    // On the pre-race screen: presses the upgrade buttons the buyer wants, one at a time, and
    // shops for cars once they are maxed; true while it is still shopping.
    bool BuyUpgrades();
    // Opens the car shop when there is a car to buy or a faster one to choose, buys or chooses
    // it and closes the shop again; true while it is at it.
    bool ShopForCars(bool speedUpgradesMaxed);
    void TapToPlay();
    // Driver::Human: whether the hand has reached the lever for the next gear at this needle.
    bool HumanWantsUpShift(float needle);
    void PlanShift(int gear);
    void PlanDrag(int gear);
    void PlanTap(int gear);
    void PlanSwipe(int gear);
    void PlayNextGesture();

    Driver strategy_;
    Buyer buyer_;
    HumanShifter* human_;
    std::optional<MovedShift> shiftAt_;
    // The human driver's shift in the making: where it means to shift in this gear, and the
    // reaction time left once the needle got there.
    std::optional<float> humanTarget_;
    std::optional<float> humanReactionLeft_;
    int shoppingCooldown_ = 0;
    // The shop was left without what the buyer came for (a button that would not press): no
    // second visit before this race.
    bool shopGaveUp_ = false;
    // The new-car offer's claim was pressed for this offer.
    bool claimPressed_ = false;
    bool tapped_ = false;
    int framesSinceTap_ = 0;
    // A shift in progress: one pointer event per frame, the way a finger moves.
    std::deque<Gesture> gestures_;
    // Frames left before the next decision, so that the knob's animation can finish.
    int cooldown_ = 0;
    int resultFrames_ = 0;
    bool offerPressed_ = false;
    int explodeFrames_ = 0;
    int nitroFrames_ = 0;
    bool blownEngine_ = false;
    bool triedAgain_ = false;
    // The launch screen is built before this driver, so one search finds it; searching the
    // whole scene every frame cost a fifth of a headless race.
    bool offlineScreenSearched_ = false;
    engine::Ref<game::OfflineHUD> offlineScreen_;
};

}  // namespace app
