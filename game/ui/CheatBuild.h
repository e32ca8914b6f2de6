#pragma once

// Set by the build (the REDLINE_CHEAT_BUILD option, off by default): a test build in which a
// typed level number jumps to that level. Release builds carry no way to do that.
#ifndef REDLINE_CHEAT_BUILD
#define REDLINE_CHEAT_BUILD 0
#endif

namespace game {

inline constexpr bool kCheatBuild = REDLINE_CHEAT_BUILD != 0;

}  // namespace game
