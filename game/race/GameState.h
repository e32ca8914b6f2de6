#pragma once

namespace game {

// The race state shared by every subsystem (RaceContext::state). The game sets BeforeStart,
// Normal, Victory, Failed and (the pause panel) Pause; KanEmme and Finish keep their numbers,
// states the design names and nothing enters.
enum class GameState { BeforeStart = 0, Normal = 1, KanEmme = 2, Victory = 3, Failed = 4, Finish = 5, Pause = 6 };

}  // namespace game
