/*
 * Turns the data the car and its ShiftCoach hold after a race into result texts and a chart. Each
 * time the component is enabled, Fill rewrites the texts and closes the chart. ToggleChart opens
 * it again and has DrawChart build the dots, marks and labels once; they then stay in chartArea
 * for later openings. The plot maps time, speed and engine ratio to positions measured from the
 * centre of that area.
 */
#include "game/ui/RaceSummary.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/ui/ShiftRatingColours.h"
#include "game/ui/Widgets.h"
#include "game/vehicle/FinishXlines.h"
#include "game/vehicle/Player.h"
#include "game/vehicle/ShiftCoach.h"

namespace game {
namespace {

using namespace widgets;

const engine::Color kSpeedColour = engine::Color::FromHex(0x5AC8FA);
// Enough dots for a smooth line at the chart's width, few enough to build in a frame.
constexpr int kChartDots = 180;
constexpr float kDotSize = 7.0f;
// The engine-speed ratio is drawn from 0 to past the red line, where a held gear sits.
constexpr float kRatioTop = 1.5f;

// Two decimals, so 9.5 becomes "9.50 s". The size passed to snprintf keeps the text within the
// buffer.
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

void SetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
    if (engine::Text* t = ref.Get()) t->text = text;
}

}  // namespace

void RaceSummary::OnEnable() { Fill(); }

// Without a car or its coach the texts stay untouched. With a coach but no recorded finish, the
// time, speed and best time show a dash.
void RaceSummary::Fill() {
    const Player* car = Race(*this).player.Get();
    const ShiftCoach* coach = car ? car->GetComponent<ShiftCoach>() : nullptr;
    if (!car || !coach) return;
    const std::optional<ShiftCoach::Finish>& finish = coach->FinishOfRace();
    SetText(timeText, finish ? Seconds(finish->seconds) : "-");
    SetText(speedText, finish ? std::to_string(static_cast<int>(finish->kmh)) + " KM/H" : "-");
    // Both are needed: a level marked as won with no money to pay still reads "NO PRIZE".
    const bool won = Session(*this).profile.LevelStatus() == 1 && car->levelMoney > 0;
    SetText(prizeText, won ? std::to_string(car->lastKmh) + " KM/H   " +
                                 FinishXlines::PrizeSum(car->lastKmh, car->lastMultiplier, car->levelMoney)
                           : "NO PRIZE");
    const bool newBest = finish && finish->newBest;
    // previousBest is the record before this race, so a new best has to replace it. With 12.40
    // before and 11.95 now, the text is "BEST 11.95 s" and the badge lights up.
    std::optional<double> best = finish ? finish->previousBest : std::nullopt;
    if (newBest) best = finish->seconds;
    SetText(bestText, best ? "BEST " + Seconds(*best) : "BEST -");
    if (engine::GameObject* badge = newBestBadge.Get()) badge->SetActive(newBest);
    if (engine::GameObject* chart = chartPanel.Get()) chart->SetActive(false);
}

void RaceSummary::ToggleChart() {
    engine::GameObject* chart = chartPanel.Get();
    if (!chart) return;
    const bool open = !chart->ActiveSelf();
    chart->SetActive(open);
    if (open && !chartDrawn_) DrawChart();
}

void RaceSummary::DrawChart() {
    engine::GameObject* area = chartArea.Get();
    const Player* car = Race(*this).player.Get();
    const ShiftCoach* coach = car ? car->GetComponent<ShiftCoach>() : nullptr;
    if (!area || !coach) return;
    // Set once the area and the coach are found; if either is missing, a later opening tries
    // again.
    chartDrawn_ = true;
    const RaceTrace& trace = coach->Trace();
    if (trace.samples.size() < 2) return;
    // The race to the line; the coach stops recording there.
    const float duration = std::max(trace.samples.back().time, 0.1f);
    // Starts at 1 so that a car that never moved does not cause a division by zero below.
    float topKmh = 1.0f;
    for (const TraceSample& s : trace.samples) topKmh = std::max(topKmh, s.kmh);
    const glm::vec2 half = chartSize * 0.5f;
    // At the default width of 900, time 0 lands at -450 and the last sample at +450.
    auto x = [&](float t) { return t / duration * chartSize.x - half.x; };
    engine::World& w = world();

    // 900 samples give a stride of 5 and 180 dots. The division rounds down, so 359 samples still
    // use a stride of 1 and are all drawn.
    const size_t stride = std::max<size_t>(1, trace.samples.size() / kChartDots);
    for (size_t i = 0; i < trace.samples.size(); i += stride) {
        const TraceSample& s = trace.samples[i];
        const float speedY = s.kmh / topKmh * chartSize.y - half.y;
        Picture(w, "Speed", area, Centre({x(s.time), speedY}, {kDotSize, kDotSize}), Shape::Circle, kSpeedColour);
        // Samples in gear 0 get a speed dot but no engine-speed dot.
        if (s.gear == 0) continue;
        // At the default height of 500 a ratio of 0.75 sits at 0.75 / 1.5 * 500 - 250 = 0,
        // mid-height. Ratios beyond 1.5 are held at the top edge.
        const float ratioY = std::clamp(s.ratio, 0.0f, kRatioTop) / kRatioTop * chartSize.y - half.y;
        Picture(w, "Rev", area, Centre({x(s.time), ratioY}, {kDotSize, kDotSize}), Shape::Circle, kAccent);
    }
    for (size_t k = 0; k < trace.shifts.size(); ++k) {
        const RatedShift& shift = trace.shifts[k];
        const engine::Color colour = ShiftRatingColour(shift.rating);
        Picture(w, "ShiftMark", area, Centre({x(shift.time), 0.0f}, {4.0f, chartSize.y}), Shape::Rectangle, colour);
        // Neighbouring labels alternate in height so two quick shifts stay readable.
        const float labelY = half.y + 30.0f + static_cast<float>(k % 2) * 40.0f;
        // Labels stand above the plot, at 280 and 320 by turns for the default height. A shift out
        // of second gear reads "2>3" and then its rating.
        Caption(w, "ShiftRating", area, Centre({x(shift.time), labelY}, {240, 40}),
                std::to_string(shift.fromGear) + ">" + std::to_string(shift.fromGear + 1) + " " +
                    std::string(ShiftRatingName(shift.rating)),
                28, colour);
    }
    Caption(w, "TopSpeed", area, At({0, 1}, {0, 0.5f}, {10, -20}, {300, 40}),
            std::to_string(static_cast<int>(topKmh)) + " KM/H", 30, kSpeedColour, engine::TextAnchor::MiddleLeft);
    Caption(w, "Duration", area, At({1, 0}, {1, 0.5f}, {0, -30}, {300, 40}), Seconds(duration), 30, kDim,
            engine::TextAnchor::MiddleRight);
}

}  // namespace game
