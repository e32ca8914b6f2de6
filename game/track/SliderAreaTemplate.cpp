/*
 * Builds a slider row in code as a reusable template and places copies of it beneath the player's
 * bar. Register stores a builder under kName, which creates the track, fill and handle objects and
 * then connects them to a Slider on the root. PlaceRow works on a finished row and sets its
 * position from its index, using the same row height the builder used.
 */
#include "game/track/SliderAreaTemplate.h"

#include "engine/core/Color.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;

constexpr float kPlayerBarHalfHeight = 17.0f;
constexpr float kGapUnderPlayerBar = 12.0f;
// Same width as the player's bar: the row shows the same stretch of road.
constexpr float kWidthInset = -120.0f;
constexpr float kCentreOffsetX = -40.0f;
constexpr float kHandleSize = 28.0f;
const engine::Color kTrack(1.0f, 1.0f, 1.0f, 0.14f);

// A null parent makes a root object, as the row itself needs; the children pass their parent's
// object.
RectTransform* Rect(engine::World& world, const char* name, GameObject* parent, glm::vec2 anchorMin,
                    glm::vec2 anchorMax, glm::vec2 size) {
    GameObject* o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    return rt;
}

Image* Paint(GameObject& o, Image::Shape shape, const engine::Color& color, float radius) {
    auto* image = o.AddComponent<Image>();
    image->shape = shape;
    image->color = color;
    image->cornerRadius = radius;
    // Turned off for every part, so the row's pictures are not targets for pointer hits.
    image->raycastTarget = false;
    return image;
}

}  // namespace

void SliderAreaTemplate::Register(engine::World& world) {
    // Makes repeated calls harmless: the template is registered once per world's assets.
    if (world.Assets().HasTemplate(kName)) return;
    // The builder captures nothing and uses the world it is handed, so it does not depend on the
    // one Register was called with.
    world.Assets().RegisterTemplate(kName, [](engine::World& w) {
        RectTransform* root = Rect(w, kName, nullptr, {0.0f, 0.5f}, {1.0f, 0.5f}, {kWidthInset, kRowHeight});
        GameObject& row = root->gameObject();
        Paint(row, Image::Shape::RoundedRectangle, kTrack, kRowHeight * 0.5f);
        RectTransform* fillArea = Rect(w, "FillArea", &row, {0, 0}, {1, 1}, {0, 0});
        RectTransform* fill = Rect(w, "Fill", &fillArea->gameObject(), {0, 0}, {1, 1}, {0, 0});
        Paint(fill->gameObject(), Image::Shape::RoundedRectangle, engine::Color::white, kRowHeight * 0.5f);
        RectTransform* handleArea = Rect(w, "HandleArea", &row, {0, 0}, {1, 1}, {0, 0});
        RectTransform* handle = Rect(w, "Handle", &handleArea->gameObject(), {0, 0}, {0, 1}, {kHandleSize, 8.0f});
        Paint(handle->gameObject(), Image::Shape::Circle, engine::Color::white, 0.0f);
        auto* slider = row.AddComponent<engine::Slider>();
        // Both rects must exist before this point, which is why the slider comes last.
        slider->fillRect = fill;
        slider->handleRect = handle;
        return &row;
    });
}

void SliderAreaTemplate::PlaceRow(engine::Transform& row, int index) {
    auto* rt = row.gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    // Offsets are negative because rows go downwards. Row 0 has its top edge 17 + 12 = 29 units
    // below the anchor, and half the row height more reaches its centre; each later index adds one
    // kRowSpacing.
    const float y =
        -(kPlayerBarHalfHeight + kGapUnderPlayerBar + kRowHeight * 0.5f + kRowSpacing * static_cast<float>(index));
    rt->anchoredPosition = {kCentreOffsetX, y};
}

}  // namespace game
