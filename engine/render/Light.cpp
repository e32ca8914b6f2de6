/*
 * Keeps the light registry in step with enabling, disabling and destruction, and picks the sun
 * from it.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

Light::~Light() { ComponentRegistry<Light>::Leave(this); }
void Light::OnEnable() { ComponentRegistry<Light>::Join(this); }
void Light::OnDisable() { ComponentRegistry<Light>::Leave(this); }

glm::vec3 Light::Direction() const { return transform().Forward(); }

Light* Light::Sun(const World& world) {
    for (Light* l : ComponentRegistry<Light>::AllIn(world)) {
        // With several enabled directional lights, registry order decides; null when none
        // qualifies.
        if (l->type == LightType::Directional && l->IsActiveAndEnabled()) return l;
    }
    return nullptr;
}

}  // namespace engine
