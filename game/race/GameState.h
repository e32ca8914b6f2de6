#pragma once

namespace game {

// The race state shared by every subsystem (RaceContext::state). The game sets
// BeforeStart, Normal, Victory and Failed; the other three exist but are never set.
enum class GameState { BeforeStart = 0, Normal = 1, KanEmme = 2, Victory = 3, Failed = 4, Finish = 5, Pause = 6 };

}  // namespace game
