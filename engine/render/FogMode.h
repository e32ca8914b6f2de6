#pragma once

namespace engine {

enum class FogMode {
    Linear,              // from fogStartDistance (clear) to fogEndDistance (solid)
    Exponential,         // 1 - e^(-density·d)
    ExponentialSquared,  // 1 - e^(-(density·d)²)
};

}  // namespace engine
