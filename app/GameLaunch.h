#pragma once

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

// Writes what the command line asks of the profile and tuning (--level, --drive-mode),
// registers the game's scenes — each race scene with a computer player when asked — and
// loads the launch scene. The game services must be open.
void StartGame(engine::World& world, const Options& options, bool computerPlays);

}  // namespace app
