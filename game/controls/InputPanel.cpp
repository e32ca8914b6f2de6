#include "game/controls/InputPanel.h"

#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/controls/ShiftKnob.h"
#include "game/controls/SmallCircle.h"
#include "game/session/GameManager.h"
#include "game/vehicle/Player.h"
#include "game/session/GameSession.h"
#include "game/race/RaceContext.h"

namespace game {
namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;
constexpr int kBaseForwardGears = 5;
// Without a camera the panel measures as a 60° camera would.
constexpr float kFallbackFieldOfViewRadians = 1.0471975511965976f;

bool Odd(int gear) { return gear % 2 != 0; }

// The four diagonals that shift, each an angle range with the gears it applies to.
struct SwipeRule {
    float from;
    float to;
    bool fromIncluded;
    bool toIncluded;
    bool (*applies)(int gear, int topGear);
    int step;
};

constexpr SwipeRule kSwipeRules[] = {
    // down-left: odd gear on the upper row down to the even one before it
    {-157.5f, -112.5f, true, false, [](int g, int) { return Odd(g) && g >= 3; }, -1},
    // up-right: even gear on the lower row up to the odd one after it
    {22.5f, 67.5f, false, true, [](int g, int top) { return !Odd(g) && g >= 2 && g < top; }, +1},
    // up-left: even gear up to the odd one before it
    {112.5f, 157.5f, false, true, [](int g, int) { return !Odd(g) && g >= 2; }, -1},
    // down-right: odd gear down to the even one after it
    {-67.5f, -22.5f, true, false, [](int g, int top) { return Odd(g) && g < top; }, +1},
};

bool InRange(const SwipeRule& r, float angle) {
    const bool aboveFrom = r.fromIncluded ? angle >= r.from : angle > r.from;
    const bool belowTo = r.toIncluded ? angle <= r.to : angle < r.to;
    return aboveFrom && belowTo;
}

}  // namespace

int InputPanel::GearAfterSwipe(float angle, int gear, int topGear) {
    for (const SwipeRule& rule : kSwipeRules) {
        if (!InRange(rule, angle)) continue;
        // A stall throws the knob back to its rest gate: either forward diagonal engages gear 1
        // again, as dragging the knob into gate 1 does in the other modes. Without this no swipe
        // ever leaves neutral and the race is lost at the first stall.
        if (gear == 0) return rule.step > 0 ? 1 : 0;
        return rule.applies(gear, topGear) ? gear + rule.step : gear;
    }
    return gear;
}

glm::vec3 InputPanel::ToWorld(glm::vec2 screen) const {
    if (const engine::Camera* camera = engine::Camera::Main(world())) {
        return camera->ScreenToWorldPoint({screen.x, screen.y, kDepth});
    }
    const engine::Input* input = world().GetSubsystem<engine::Input>();
    const float height = input ? static_cast<float>(input->ScreenHeight()) : 1170.0f;
    const float unitsPerPixel = 2.0f * kDepth * std::tan(kFallbackFieldOfViewRadians * 0.5f) / height;
    return {screen.x * unitsPerPixel, screen.y * unitsPerPixel, kDepth};
}

void InputPanel::OnPointerDown(const engine::PointerEventData& data) { startingPoint = ToWorld(data.position); }

void InputPanel::OnDrag(const engine::PointerEventData& data) {
    const glm::vec2 axes = data.delta * kAxisPerPixel;
    if (std::fabs(axes.x) <= kAxisDeadZone && std::fabs(axes.y) <= kAxisDeadZone) return;
    lastMousePoint = ToWorld(data.position);
    const float distance = glm::distance(startingPoint, lastMousePoint);
    if (distance <= kSegmentLength) return;
    const glm::vec3 d = lastMousePoint - startingPoint;
    swipeAngle = std::atan2(d.y, d.x) * kDegreesPerRadian;
    // The next segment starts here, so a zigzag finger can step through several gears.
    startingPoint = lastMousePoint;
    MovePieces();
}

void InputPanel::OnPointerUp(const engine::PointerEventData& /*data*/) {
    startingPoint = glm::vec3(0.0f);
    lastMousePoint = glm::vec3(0.0f);
}

void InputPanel::MovePieces() {
    ShiftKnob* knob = Race(*this).knob.Get();
    Player* car = knob ? knob->Car() : Race(*this).player.Get();
    if (!car) return;
    const int topGear = kBaseForwardGears + Session(*this).profile.TransmissionUpgrade();
    const int gear = GearAfterSwipe(swipeAngle, car->currentGear, topGear);
    if (gear == car->currentGear) return;
    // Written before the knob looks, so the knob sees no change to report.
    car->SelectGear(gear);
    if (!knob) return;
    if (SmallCircle* gate = knob->GateAt(gear - 1)) knob->MoveThere(gate);
}

}  // namespace game
