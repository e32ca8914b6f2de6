#pragma once

#include "app/CommandLine.h"

namespace app {

// The game in a window: real frame times, SDL input, OpenGL drawing, OpenAL sound.
// Returns the process exit code. `processStart` (FrameTimer::Now() as main began) dates
// the first frame for --stats.
int RunWindowed(const Options& options, double processStart);

}  // namespace app
