#pragma once

#include "app/CommandLine.h"

namespace app {

// The game in a window: real frame times, SDL input, OpenGL drawing, OpenAL sound.
// Returns the process exit code.
int RunWindowed(const Options& options);

}  // namespace app
