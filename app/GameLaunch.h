#pragma once

#include <functional>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

// Writes what the command line asks of the profile and tuning (--level, --drive-mode),
// registers the game's scenes — each race scene with a computer player when asked — and
// loads the launch scene. The game services must be open. `beforeRace`, when given, runs at
// every build of the race scene, the old scene gone and the new one not yet made: the moment a
// race's replay starts from.
using RaceBuildHook = std::function<void(engine::World&)>;
void StartGame(engine::World& world, const Options& options, bool computerPlays, RaceBuildHook beforeRace = {});

}  // namespace app
