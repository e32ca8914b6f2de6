#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/LightType.h"

namespace engine {

class World;

// The sun: light travelling along its object's forward axis. The renderer lights the
// scene with the first enabled directional light and casts shadows from it.
class Light : public Component {
public:
    ~Light() override;

    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    bool shadows = true;
    // 0 = hard-edged black shadows, 1 = no shadow at all.
    float shadowStrength = 0.65f;

    // The direction the light travels, in world space.
    [[nodiscard]] glm::vec3 Direction() const;
    [[nodiscard]] static Light* Sun(const World& world);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
