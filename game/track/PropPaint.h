#pragma once

namespace game {

// Which of the strip's shared materials paints a piece of a prop. The stage theme recolours
// these materials, so the props follow the stage without being rebuilt.
enum class PropPaint {
    Barrier,
    Rail,
    Bark,
    Leaves,
    LeavesAlt,
    Pole,
    Lamp,
    Hills,
    Stand,
    SeatsA,
    SeatsB,
    Roof,
    Accent,
    BillboardFace,
    Crowd0,
    Crowd1,
    Crowd2,
    Crowd3,
    Cloud,
    Count,
};

}  // namespace game
