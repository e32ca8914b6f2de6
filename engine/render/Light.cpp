#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

Light::~Light() { ComponentRegistry<Light>::Remove(this); }
void Light::OnEnable() { ComponentRegistry<Light>::Add(this); }
void Light::OnDisable() { ComponentRegistry<Light>::Remove(this); }

glm::vec3 Light::Direction() const { return transform().Forward(); }

Light* Light::Sun(const World& world) {
    for (Light* l : ComponentRegistry<Light>::All()) {
        if (&l->world() == &world && l->type == LightType::Directional && l->IsActiveAndEnabled()) return l;
    }
    return nullptr;
}

}  // namespace engine
