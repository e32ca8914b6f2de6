#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Image.h"

namespace game {

// A picture the game puts on an image by code: the game ships no art, so a "sprite" is a
// procedural shape (or a Font Awesome glyph) in a colour. Swapping the sprite of an image is
// what the level strip, the settings toggles and the badges do.
struct UiSprite {
    engine::Image::Shape shape = engine::Image::Shape::Circle;
    engine::Color color = engine::Color::white;
    // Shape::Icon only.
    unsigned iconCodepoint = 0;
    // Shape::RoundedRectangle only, canvas units.
    float cornerRadius = 0.0f;

    void ApplyTo(engine::Image& image) const;
    // Whether `image` shows this sprite now.
    [[nodiscard]] bool IsShownBy(const engine::Image& image) const;

    bool operator==(const UiSprite&) const = default;
};

}  // namespace game
