#pragma once

#include <filesystem>

namespace app {

// Exit codes besides 0 (done) and 1 (no window could be opened, a screenshot not saved).
inline constexpr int kExitBadArguments = 2;
inline constexpr int kExitDataFolderInUse = 3;

// Beside profile.db in the data folder; its lock says a Redline is using the folder.
inline constexpr const char* kDataFolderLockName = "redline.lock";

// The whole program as main() runs it: the command line, the claim on the data folder, then
// the headless or the windowed loop. Returns the process exit code.
[[nodiscard]] int RunProgram(int argc, const char* const* argv);

}  // namespace app
