#pragma once

namespace game {

// The low-poly props standing beside the strip.
enum class PropKind {
    RoundTree,
    PineTree,
    Bush,
    LightPole,   // its arm reaches along local +x
    Hill,        // far away, flattened; fog turns it into a silhouette
    Billboard,   // faces local −z
    Grandstand,  // front at local x = 0, tiers climbing along +x
    Cloud,       // high over the fields
};

}  // namespace game
