#pragma once

#include "app/CommandLine.h"
#include "app/RunStats.h"

namespace app {

// The game in a window: real frame times, SDL input, OpenGL drawing, OpenAL sound.
// Returns the process exit code. `processStart` (FrameTimer::Now() as main began) dates
// the first frame for --stats; with --stats, `summary` (when given) gets the figures printed,
// taken after the last frame, before the window closes.
int RunWindowed(const Options& options, double processStart, RunStats::Summary* summary = nullptr);

}  // namespace app
