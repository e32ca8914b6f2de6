#pragma once

#include "engine/core/Component.h"

namespace game {

// A countdown in scaled game time: set a Duration, Run it, and it is Finished once the time is
// up, until the next Run or a Stop. The car's overheat flow counts the explosion with it.
class Timer : public engine::Component {
public:
    float totalSeconds = 0.0f;
    // The length as last set through SetDuration; AddTime does not change it.
    float totalSecondsPublic = 0.0f;
    float elapsedSeconds = 0.0f;
    bool running = false;
    bool started = false;

    // Ignored while the timer runs.
    void SetDuration(float seconds);
    // Does nothing without a positive length.
    void Run();
    // Forgets the count: not running and not finished.
    void Stop();
    // Lengthens (or, negative, shortens) the count, also while it runs.
    void AddTime(float seconds);

    [[nodiscard]] bool Finished() const { return started && !running; }
    [[nodiscard]] bool Running() const { return running; }
    [[nodiscard]] float SecondsLeft() const { return running ? totalSeconds - elapsedSeconds : 0.0f; }

    void Update() override;
};

}  // namespace game
