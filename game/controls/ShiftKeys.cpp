#include "game/controls/ShiftKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "game/controls/ShiftKnob.h"
#include "game/race/RaceContext.h"

namespace game {
namespace {

struct KeyStep {
    engine::Key key;
    int step;
};

constexpr KeyStep kKeySteps[] = {
    {engine::Key::Up, +1},
    {engine::Key::W, +1},
    {engine::Key::Down, -1},
    {engine::Key::S, -1},
};

}  // namespace

void ShiftKeys::Update() {
    ShiftKnob* knob = GetComponent<ShiftKnob>();
    if (!knob || knob != Race(*this).knob.Get()) return;
    // A paused race takes no shifts; the pointer is kept off the lever by the pause panel.
    if (Race(*this).state == GameState::Pause || Race(*this).panelTakesKeys) return;
    const engine::Input* input = world().GetSubsystem<engine::Input>();
    if (!input) return;
    for (const KeyStep& k : kKeySteps) {
        if (input->GetKeyDown(k.key)) knob->ShiftBy(k.step);
    }
}

}  // namespace game
