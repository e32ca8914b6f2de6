#pragma once

#include <vector>

#include "engine/platform/WindowEvents.h"

namespace engine {
class UiSystem;
}

namespace app {

// Typed text and editing keys go to the focused text field, in typing order.
void ForwardTextEntry(const std::vector<engine::TextEdit>& edits, engine::UiSystem& ui);

}  // namespace app
