#include "app/Program.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "app/CareerSim.h"
#include "app/CommandLine.h"
#include "app/EventsCheck.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/FrameTimer.h"
#include "engine/storage/FolderLock.h"
#include "game/vehicle/CarContent.h"

namespace app {

int RunProgram(int argc, const char* const* argv) {
    const double processStart = engine::FrameTimer::Now();
    const ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    const Options& options = *parsed.options;
    if (!options.checkEvents.empty()) return CheckEventsFile(options.checkEvents, std::cout);
    // A car table that does not read would only fail later, deep in a scene load.
    if (const std::string& error = game::CarContent::ShippedError(); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    engine::Log::SetVerbose(options.verbose);
    // The simulator's careers keep their profiles in memory and never open the folder.
    if (options.sim) return RunSim(options);

    // Taken before anything opens the folder: two copies on one profile would each move the
    // other's live database aside as damaged, or play on a copy kept in memory. The engine demo
    // never touches the folder and needs no claim.
    std::optional<engine::FolderLock> claim;
    if (!options.demo) {
        claim = engine::FolderLock::Take(options.dataDir / kDataFolderLockName);
        switch (claim->GetState()) {
            case engine::FolderLock::State::Held: break;
            case engine::FolderLock::State::HeldElsewhere: {
                const std::string holder =
                    claim->Detail().empty() ? "another Redline" : "another Redline (process " + claim->Detail() + ")";
                std::fprintf(stderr, "redline: %s is using the data folder %s; exiting\n", holder.c_str(),
                             options.dataDir.c_str());
                return kExitDataFolderInUse;
            }
            case engine::FolderLock::State::Unavailable:
                // Without the claim a second copy could run beside this one and each would
                // overwrite the other's coins: refused like a held claim.
                std::fprintf(stderr, "redline: cannot claim the data folder %s (%s); exiting\n",
                             options.dataDir.c_str(), claim->Detail().c_str());
                return kExitDataFolderInUse;
            case engine::FolderLock::State::FolderUnwritable:
                // Nothing in the folder can be changed by anyone; the profile is read from it
                // and the player told that nothing is saved.
                engine::Log::Warning("no claim on the data folder (" + claim->Detail() + ")");
                break;
        }
    }

    // Each world seeds its own random numbers from options.seed.
    if (options.headless) return RunHeadless(options);
    return RunWindowed(options, processStart);
}

}  // namespace app
