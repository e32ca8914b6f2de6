#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Lines up the active children left to right inside the object's rectangle, after `padding`,
// with `spacing` between them. Children keep their own size (their size delta): the group
// only places them, pinning their anchors to its top left corner. With childForceExpandWidth,
// space left over is shared out as wider cells, each child aligned inside its cell.
class HorizontalLayoutGroup : public Component, public ILayoutController {
public:
    // Whole units, as the strip's spreading arithmetic truncates them.
    struct Padding {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };

    Padding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childForceExpandWidth = false;

    void ApplyLayout(const RectTransform::Layout& self) override;
};

}  // namespace engine
