#pragma once

#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/RaceReplay.h"
#include "app/RunStats.h"
#include "app/WindowedRaces.h"
#include "engine/core/World.h"
#include "engine/platform/FrameTimer.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

namespace engine {
class Renderer;
class UiSystem;
}  // namespace engine

namespace app {

// The game in a window, one frame at a time: a loop on the desktop steps it, the browser
// steps it on its animation frame.
class WindowedGame {
public:
    // Opens the window and loads the first scene; nullptr, after a line on stderr, when no
    // window opens. `processStart` (FrameTimer::Now() as main began) dates the first frame for --stats.
    [[nodiscard]] static std::unique_ptr<WindowedGame> Open(const Options& options, double processStart);

    // One frame: input, the world's step, drawing. False, with nothing done, once the game
    // is over (a quit asked for, the --frames count reached).
    [[nodiscard]] bool Frame();
    // Ends the run, printing the --stats figures; `summary` (when given) gets them too.
    // Returns the process exit code.
    [[nodiscard]] int Close(RunStats::Summary* summary);

private:
    WindowedGame(const Options& options, double processStart, std::optional<RaceReplay> replay);
    [[nodiscard]] bool Start();
    // Holds a replayed frame back until the wall clock reaches it, so a person can watch.
    void PaceReplay(float seconds);

    Options options_;
    RunStats stats_;
    WindowedRaces races_;
    // A replay takes no input from the window but Escape, which leaves.
    engine::Input windowInputIgnored_;
    double replayStartedAt_ = -1.0;
    double replayedSeconds_ = 0.0;
    // Declared before the world, so it outlives the renderer that draws into it.
    std::unique_ptr<engine::Window> window_;
    engine::World world_;
    engine::Renderer* renderer_ = nullptr;
    engine::Input* input_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    std::optional<engine::FrameTimer> timer_;
    int frame_ = 0;
};

// The game in a window: real frame times, SDL input, OpenGL drawing, OpenAL sound.
// Returns the process exit code. `processStart` (FrameTimer::Now() as main began) dates
// the first frame for --stats; with --stats, `summary` (when given) gets the figures printed,
// taken after the last frame, before the window closes.
int RunWindowed(const Options& options, double processStart, RunStats::Summary* summary = nullptr);

}  // namespace app
