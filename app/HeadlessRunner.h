#pragma once

#include "app/CommandLine.h"

namespace app {

// The frame loop without a window: a fixed frame time of 1/60 s, no renderer, silent audio.
// Returns the process exit code.
int RunHeadless(const Options& options);

inline constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

}  // namespace app
