#pragma once

#include "engine/core/Component.h"

namespace game {

// A wheel chock (takoz) on the track. A car that runs into it is straightened (yaw and roll taken
// out, pitch kept) and nudged forward, so a car knocked sideways at the start lines up again.
class Takoz : public engine::Component {
public:
    // Puts the chock 7 units behind `car` along the world's forward axis.
    void TakozKoy(const engine::GameObject& car);

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
