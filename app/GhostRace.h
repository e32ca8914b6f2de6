#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "game/track/GhostRun.h"

namespace engine {
class World;
}

namespace app {

// The player's car along a recorded race, played headless in a world of its own (worlds share
// nothing, so the race being built is untouched): the run a ghost car drives. Empty, with the
// reason in `why`, when the file cannot be read or played under this run's tuning.
[[nodiscard]] std::optional<game::GhostRun> GhostRunOf(const std::filesystem::path& replayFile, const Options& options,
                                                       std::string& why);

// Into the race scene being built: the ghost of the best race of the level about to be raced,
// when the player has the ghost on and the data folder keeps such a race. Without one the race
// goes on, with one line under --verbose saying why.
void AddGhostCar(engine::World& world, const Options& options);

}  // namespace app
