#pragma once

namespace engine {

enum class LightType { Directional };

}  // namespace engine
