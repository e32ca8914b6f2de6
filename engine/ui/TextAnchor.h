#pragma once

namespace engine {

// Where content sits inside a rectangle: text alignment and layout-group child alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along x (left to right) and along y measured from the top (upper to lower).
struct TextAnchorFactors {
    float x;
    float yFromTop;
};

[[nodiscard]] constexpr TextAnchorFactors AnchorFactors(TextAnchor anchor) {
    constexpr TextAnchorFactors kTable[] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.5f}, {0.5f, 0.5f},
                                            {1.0f, 0.5f}, {0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}};
    return kTable[static_cast<int>(anchor)];
}

}  // namespace engine
