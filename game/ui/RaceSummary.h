#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// Beside the result card: what the race came to — the time at the line, the speed there, the
// sum that set the prize, the level's best time with "NEW BEST" when this race beat it — and
// the race chart that a tap opens and closes: speed and engine speed over time, every upshift
// marked in its rating's colour. It fills itself when the result panel opens; it reads the
// car and its shift coach, and changes nothing.
class RaceSummary : public engine::Component {
public:
    void OnEnable() override;

    // Opens the chart (drawn at its first opening), or closes it.
    void ToggleChart();

    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> prizeText;
    engine::Ref<engine::Text> bestText;
    engine::Ref<engine::GameObject> newBestBadge;
    engine::Ref<engine::GameObject> chartPanel;
    // The chart's drawing area inside chartPanel; the plot's dots and marks go here.
    engine::Ref<engine::GameObject> chartArea;
    glm::vec2 chartSize{900.0f, 500.0f};

private:
    void Fill();
    void DrawChart();

    bool chartDrawn_ = false;
};

}  // namespace game
