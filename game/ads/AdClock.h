#pragma once

namespace game {

// The clocks the ad manager needs: real time since the application started (the pacing clock
// keeps running while the game is frozen or in slow motion) and the time scale it sets.
class AdClock {
public:
    virtual ~AdClock() = default;
    [[nodiscard]] virtual double RealtimeSinceStartup() const = 0;
    [[nodiscard]] virtual float TimeScale() const = 0;
    virtual void SetTimeScale(float scale) = 0;
};

}  // namespace game
