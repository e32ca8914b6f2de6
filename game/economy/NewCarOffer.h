#pragma once

#include "game/economy/CarOwnership.h"

namespace game {

// The car offered after a won race, or 0 for none (car 0 is always owned, so 0 is never a real
// offer). `level` is the profile's level after the win (the level won + 1); `bossSpacing` the
// levels between bosses. A boss win offers the boss cars in turn (the first boss car 6, the
// sixth car 11) and then a random one not owned; the third level of every boss cycle after the
// first offers a random shop car not owned. A spacing of 0 or less means no boss levels, so no
// offer.
[[nodiscard]] int NewCarToOffer(int level, int bossSpacing, const CarsOwned& owned, const DrawFunction& draw);

}  // namespace game
