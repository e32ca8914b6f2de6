#pragma once

namespace game {

// The colour theme of a level's stage. The theme moves on after every boss level, so a
// player sees a new sky, ground and palette with each fresh stretch of levels.
enum class SkyBoxColor {
    Yesil = 0,
    Mavi = 1,
    TanRengi = 2,
    Sarimtrak = 3,
    Mor = 4,
    YesilMor = 5,
    YesilPembe = 6,
    KanKirmizi = 7,
};

}  // namespace game
