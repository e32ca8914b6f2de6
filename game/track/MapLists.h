#pragma once

#include <vector>

namespace game {

// The maps a level may play, both ascending. `available` is every map not discarded; `repeated`
// is the part of it past the nine opening maps, which levels cycle through once the available
// maps have each been played.
struct MapLists {
    int mapCount = 0;
    std::vector<int> available;
    std::vector<int> repeated;
};

}  // namespace game
