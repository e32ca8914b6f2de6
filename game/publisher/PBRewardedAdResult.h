#pragma once

namespace game {

// How one rewarded video ended; the game pays out only on Finished.
enum class PBRewardedAdResult { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace game
