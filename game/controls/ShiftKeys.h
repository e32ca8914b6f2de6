#pragma once

#include "engine/core/Component.h"

namespace game {

// Desktop habit on top of the lever: Up / W shifts one gear up, Down / S one gear down, each
// through the knob's own moves (ShiftKnob::ShiftBy), so the rules and the reports stay those
// of the drive mode. Sits on a knob; only the knob in use listens.
class ShiftKeys : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
