#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

// The opponent's progress bar, "SliderArea": a slider row for the HUD's race-progress area.
//
//   "SliderArea"   RectTransform, Image (track), Slider 0..1
//     "FillArea"
//       "Fill"     Image: the coloured bar the spawner paints
//     "HandleArea"
//       "Handle"   the car marker riding on the bar's end
class SliderAreaTemplate {
public:
    static constexpr const char* kName = "SliderArea";
    // Row height and the gap under the player's bar, canvas units.
    static constexpr float kRowHeight = 20.0f;
    static constexpr float kRowSpacing = 26.0f;

    static void Register(engine::World& world);
    // Where row `index` sits under the player's bar.
    static void PlaceRow(engine::Transform& row, int index);
};

}  // namespace game
