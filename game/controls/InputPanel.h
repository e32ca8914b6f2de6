#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// The swipe drive panel: a large invisible area on which diagonal swipes shift. The zigzag puts
// odd gears on the upper row and even gears on the lower one, so only the diagonal that leads
// from the current gear's row to the other row counts: down-right and up-right go up a gear,
// up-left and down-left go down one. In neutral, where a stall leaves the knob, either
// forward diagonal engages gear 1.
//
// Pointer positions become world points 12 units in front of the main camera; a swipe segment
// is complete after 0.3 units of travel and is judged by its own direction.
class InputPanel : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
public:
    static constexpr float kDepth = 12.0f;
    static constexpr float kSegmentLength = 0.3f;
    // The raw pointer axes count a tenth of a pixel per pixel; below 0.1 the pointer stood still.
    static constexpr float kAxisPerPixel = 0.1f;
    static constexpr float kAxisDeadZone = 0.1f;

    glm::vec3 startingPoint{0.0f};
    glm::vec3 lastMousePoint{0.0f};
    // Direction of the last accepted segment in degrees: 0 right, 90 up, −90 down, ±180 left.
    float swipeAngle = 0.0f;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    // Applies swipeAngle to the car's gear and moves the knob onto the new gear's gate.
    void MovePieces();

    // The new gear a swipe in direction `angle` gives in gear `gear` of a box with `topGear`
    // forward gears (0 is neutral), or `gear` when it gives none.
    [[nodiscard]] static int GearAfterSwipe(float angle, int gear, int topGear);

private:
    [[nodiscard]] glm::vec3 ToWorld(glm::vec2 screen) const;
};

}  // namespace game
