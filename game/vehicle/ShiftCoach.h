#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "game/vehicle/RaceTrace.h"
#include "game/vehicle/ShiftModel.h"

namespace game {

class Player;

// Watches the player's gearbox from the green light on: every physics step goes into the
// race's trace, and every upshift is rated against the ideal shift point of the gear left
// (the shift model of this car with its upgrades), reported to analytics and announced to the
// race as ShiftRated. A gear engaged past its ideal point and left before it pulled the car on
// is passed through and not rated. At the finish line it keeps the level's best time in the profile. It only
// reads the car, so the race runs the same with or without it.
class ShiftCoach : public engine::Component {
public:
    // Steps recorded at most: the headless runner gives a race up after 120 s, 6000 steps.
    static constexpr int kMaxSamples = 8192;

    // The race's time at the line and the level's best time before it.
    struct Finish {
        float seconds = 0.0f;
        float kmh = 0.0f;
        std::optional<double> previousBest;
        bool newBest = false;
    };

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    [[nodiscard]] const RaceTrace& Trace() const { return trace_; }
    // The shift model, once the race has started; the ideal driver shifts by it.
    [[nodiscard]] const ShiftModel* Model() const { return model_ ? &*model_ : nullptr; }
    // The latest rated shift, if any.
    [[nodiscard]] const RatedShift* LastShift() const {
        return trace_.shifts.empty() ? nullptr : &trace_.shifts.back();
    }
    // Set once the car crosses the finish line; the level's best time is kept in the profile then.
    [[nodiscard]] const std::optional<Finish>& FinishOfRace() const { return finish_; }

private:
    void BuildModel(const Player& car);
    // Where along the road the finish line lies, if the scene has one ahead of the car.
    [[nodiscard]] std::optional<float> FindTheLine(const Player& car) const;
    // The driven wheels' rims and the road left, as the car is now.
    struct Mark {
        float rimKmh = 0.0f;
        float metresToLine = 0.0f;
    };
    [[nodiscard]] Mark MarkNow(const Player& car) const;
    void Rate(const Player& car, int fromGear);
    void CrossedTheLine();

    std::optional<ShiftModel> model_;
    ShiftRatingThresholds thresholds_;
    RaceTrace trace_;
    std::optional<Finish> finish_;
    // Seconds since the green light, counted in physics steps.
    float raceTime_ = 0.0f;
    int seenGear_ = 0;
    // Speed at which the engaged gear went in.
    float engagedKmh_ = 0.0f;
    // The forward gear last left, with the speed and ratio at that moment; 0 once rated.
    int leftGear_ = 0;
    float leftKmh_ = 0.0f;
    float leftRatio_ = 0.0f;
    float leftEngagedKmh_ = 0.0f;
    // Race time the gear was left at: the shift's pause in neutral runs from there.
    float leftTime_ = 0.0f;
    Mark leftMark_;
    // Where the engaged gear passed its ideal speed (or went in above it): a late shift and the
    // ideal one part there.
    std::optional<Mark> passedMark_;
    std::optional<Mark> leftPassedMark_;
    std::optional<float> lineZ_;
};

}  // namespace game
