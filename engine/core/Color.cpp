/*
 * Defines the named colours and the conversion from hue, saturation and value, where hue is a
 * fraction of a full turn.
 */
#include "engine/core/Color.h"

#include <cmath>

namespace engine {

const Color Color::white{1, 1, 1, 1};
const Color Color::black{0, 0, 0, 1};
const Color Color::red{1, 0, 0, 1};
const Color Color::green{0, 1, 0, 1};
const Color Color::blue{0, 0, 1, 1};
const Color Color::yellow{1, 0.92f, 0.016f, 1};
const Color Color::clear{0, 0, 0, 0};
const Color Color::gray{0.5f, 0.5f, 0.5f, 1};

Color Color::FromHSV(float h, float s, float v, float alpha) {
    // Wraps any hue into one turn: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    h = h - std::floor(h);
    const float sector = h * 6.0f;
    // A tiny negative hue can round up to exactly 1, giving sector 6; the remainder brings it back
    // to row 0.
    const int i = static_cast<int>(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const float table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    return {table[i][0], table[i][1], table[i][2], alpha};
}

}  // namespace engine
