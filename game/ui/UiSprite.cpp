/*
 * Copies a sprite's four fields onto an image and compares them, so IsShownBy holds after ApplyTo
 * until one of them changes.
 */
#include "game/ui/UiSprite.h"

namespace game {

void UiSprite::ApplyTo(engine::Image& image) const {
    image.shape = shape;
    image.color = color;
    image.iconCodepoint = iconCodepoint;
    image.cornerRadius = cornerRadius;
}

bool UiSprite::IsShownBy(const engine::Image& image) const {
    return image.shape == shape && image.color == color && image.iconCodepoint == iconCodepoint &&
           image.cornerRadius == cornerRadius;
}

}  // namespace game
