#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

// Scales a canvas with the screen: the layout is authored for `referenceResolution` and the
// whole canvas grows or shrinks to fit the window. `matchWidthOrHeight` blends, in log space,
// between following the width (0) and the height (1), so a window twice as wide and half as tall
// as the reference scales by 1 at 0.5 rather than by the average 1.25.
class CanvasScaler : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    [[nodiscard]] static float ScaleFactor(glm::vec2 screen, glm::vec2 reference, float match);
    [[nodiscard]] float ScaleFactorFor(glm::vec2 screen) const {
        return ScaleFactor(screen, referenceResolution, matchWidthOrHeight);
    }
};

}  // namespace engine
