#pragma once

#include "app/CommandLine.h"
#include "engine/core/Component.h"

namespace app {

// The headless player: taps to play and shifts by its strategy. It lives in the race scene
// and is made anew with every load.
class RaceDriver : public engine::Component {
public:
    explicit RaceDriver(Driver strategy);
    void Update() override;

    // The smoothed engine-speed ratio at which each strategy shifts up.
    [[nodiscard]] static float ShiftUpRatio(Driver strategy);

private:
    void TapToPlay();
    void Shift();

    Driver strategy_;
    bool tapped_ = false;
    int framesSinceTap_ = 0;
};

}  // namespace app
