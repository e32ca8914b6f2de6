/*
 * Makes the widgets that the screens are assembled from. The helpers stack: Rect creates an object
 * and copies a Place into its RectTransform, AddImage or Caption puts a graphic on it, and the
 * buttons and boxes combine those. Graphics come out deaf to taps, and the few widgets that need
 * the pointer turn it back on afterwards. PressPoint and PulseAndCount work on widgets that
 * already exist.
 */
#include "game/ui/Widgets.h"

#include <charconv>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::widgets {

using engine::GameObject;

GameObject* ScreenCanvas(engine::World& world, const std::string& name, int sortingOrder) {
    GameObject* canvas = world.CreateObject(name);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = kCanvasReference;
    scaler->matchWidthOrHeight = 0.0f;
    return canvas;
}

// Gives nothing for a null widget, one hidden by itself or by a parent, one without a
// RectTransform, or a button that is not interactable. A widget with no Button at all still yields
// its centre.
std::optional<glm::vec2> PressPoint(const GameObject* widget) {
    if (!widget || !widget->ActiveInHierarchy()) return std::nullopt;
    const auto* button = widget->GetComponent<engine::Button>();
    const auto* rect = widget->GetComponent<engine::RectTransform>();
    if (!rect || (button && !button->Interactable())) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre whatever the pivot:
    // (100, 200) and (300, 260) give (200, 230).
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

// Both anchors are the same point, so the parent's size adds nothing and `size` is the widget's
// real size.
Place At(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    return {anchor, anchor, pivot, position, size};
}
Place Centre(glm::vec2 position, glm::vec2 size) { return At({0.5f, 0.5f}, {0.5f, 0.5f}, position, size); }
// The anchors sit on the parent's opposite corners and the size is zero, meaning no difference
// from the parent: inside a 350 by 330 button the result is 350 by 330 and follows any resize.
Place Fill() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}; }

// A null parent makes a root object.
GameObject* Rect(engine::World& world, const std::string& name, GameObject* parent, const Place& place) {
    GameObject* o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = place.anchorMin;
    rt->anchorMax = place.anchorMax;
    rt->pivot = place.pivot;
    rt->anchoredPosition = place.position;
    // The size counts on top of the span between the anchors, which is why At passes a full size
    // and Fill passes zero.
    rt->sizeDelta = place.size;
    return o;
}

engine::Image* AddImage(GameObject* o, Shape shape, const engine::Color& color, float cornerRadius) {
    auto* image = o->AddComponent<engine::Image>();
    image->shape = shape;
    image->color = color;
    image->cornerRadius = cornerRadius;
    // Set explicitly so that an icon or plate lying over a button does not swallow its tap. A
    // caller that wants taps must set it on the returned image, as Backdrop, RoundButton and
    // PillButton do.
    image->raycastTarget = false;
    return image;
}

engine::Image* Picture(engine::World& world, const std::string& name, GameObject* parent, const Place& place,
                       Shape shape, const engine::Color& color, float cornerRadius) {
    return AddImage(Rect(world, name, parent, place), shape, color, cornerRadius);
}

engine::Image* Icon(engine::World& world, const std::string& name, GameObject* parent, const Place& place,
                    const char* glyph, const engine::Color& color) {
    engine::Image* image = Picture(world, name, parent, place, Shape::Icon, color);
    image->SetIcon(glyph);
    return image;
}

engine::Text* Caption(engine::World& world, const std::string& name, GameObject* parent, const Place& place,
                      const std::string& s, float fontSize, const engine::Color& color, engine::TextAnchor alignment) {
    GameObject* o = Rect(world, name, parent, place);
    auto* text = o->AddComponent<engine::Text>(s);
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = alignment;
    text->bold = true;
    text->raycastTarget = false;
    return text;
}

GameObject* Backdrop(engine::World& world, const std::string& name, GameObject* canvas, const engine::Color& shade) {
    // Siblings made later draw over this layer, so create it before the panel it is meant to sit
    // behind.
    GameObject* layer = Rect(world, name, canvas, Fill());
    AddImage(layer, engine::Image::Shape::Rectangle, shade)->raycastTarget = true;
    return layer;
}

GameObject* Panel(engine::World& world, const std::string& name, GameObject* parent, const Place& place, float radius) {
    GameObject* o = Rect(world, name, parent, place);
    AddImage(o, Shape::RoundedRectangle, kPanel, radius);
    return o;
}

void Coin(engine::World& world, GameObject* parent, const Place& place) {
    GameObject* coin = Rect(world, "Coin", parent, place);
    AddImage(coin, Shape::Circle, kGold);
    Icon(world, "CoinMark", coin, Centre({0, 0}, place.size * 0.62f), "usd", kCoinMark);
}

void PulseAndCount(engine::Text& text, int to) {
    constexpr float kPulseScale = 1.25f;
    constexpr float kPulseUpSeconds = 0.25f;
    constexpr float kPulseDownSeconds = 0.3f;
    constexpr float kCountSeconds = 0.25f;
    // The tweens outlive this call, so their callbacks hold a Ref and do nothing once the text has
    // been destroyed.
    const engine::Ref<engine::Text> shown(&text);
    engine::Tweens::Scale(text.transform(), kPulseScale, kPulseUpSeconds).OnComplete([shown] {
        if (engine::Text* t = shown.Get()) engine::Tweens::Scale(t->transform(), 1.0f, kPulseDownSeconds);
    });
    // from_chars leaves `from` untouched when the text does not start with a number, so an empty
    // text counts up from 0. It reads only the leading digits: "120" with `to` 80 runs from 120
    // down to 80, while "1,200" would start at 1.
    int from = 0;
    std::from_chars(text.text.data(), text.text.data() + text.text.size(), from);
    engine::Tweens::Counter(
        [shown](int value) {
            if (engine::Text* t = shown.Get()) t->text = std::to_string(value);
        },
        from, to, kCountSeconds, engine::TweenLink(text));
}

// Radius and icon are both derived from place.size, so pass a Place with a real size, not Fill().
// A 100 by 100 button gets a corner radius of 30 and a 55 by 55 icon.
GameObject* RoundButton(engine::World& world, const std::string& name, GameObject* parent, const Place& place,
                        const char* glyph, const engine::Color& face, std::function<void()> handler) {
    GameObject* o = Rect(world, name, parent, place);
    engine::Image* background = AddImage(o, Shape::RoundedRectangle, face, place.size.y * 0.3f);
    background->raycastTarget = true;
    auto* button = o->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(handler));
    Icon(world, name + " Icon", o, Centre({0.0f, 0.0f}, place.size * 0.55f), glyph, engine::Color::white);
    return o;
}

GameObject* PillButton(engine::World& world, const std::string& name, GameObject* parent, const Place& place,
                       const std::string& label, float fontSize, const engine::Color& face,
                       std::function<void()> handler) {
    GameObject* o = Rect(world, name, parent, place);
    Caption(world, "Label", o, Fill(), label, fontSize, engine::Color::white);
    // Half the height as radius turns each end into a semicircle: 120 high gives 60. Like the
    // round button, this needs a Place whose size is not zero.
    engine::Image* background = AddImage(o, Shape::RoundedRectangle, face, place.size.y * 0.5f);
    background->raycastTarget = true;
    o->AddComponent<engine::Button>()->onClick.AddListener(std::move(handler));
    return o;
}

}  // namespace game::widgets
