#pragma once

#include <random>

namespace app {

// How the human-like computer driver shifts: it aims at a needle position, misses it by a
// normally distributed error, and reacts a little after the needle gets there.
struct HumanStyle {
    float aim = 0.9f;               // needle position aimed at, 0..1 of the rev band
    float aimErrorPercent = 10.0f;  // standard deviation of the miss, in % of the rev band
    int reactionMinMs = 150;        // reaction delay, uniform between these two bounds
    int reactionMaxMs = 300;
};

// One career's human shifter: its random stream outlives the race scenes, so a career of
// races draws one sequence from its seed and repeats exactly.
class HumanShifter {
public:
    HumanShifter(const HumanStyle& style, unsigned long long seed);

    // The needle position this shift will be made at; never past the red line, where the needle
    // stops and a player shifts on the bounce.
    [[nodiscard]] float NextTarget();
    // Seconds between the needle reaching the target and the hand starting to move.
    [[nodiscard]] float NextReactionSeconds();

private:
    HumanStyle style_;
    std::mt19937_64 random_;
};

}  // namespace app
