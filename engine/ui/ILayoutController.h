#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

// A component that places its object's children (a layout group) or its own parts (a slider's
// fill). The layout pass calls it with the object's own layout before the children are placed.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void ApplyLayout(const RectTransform::Layout& self) = 0;
};

}  // namespace engine
