/*
 * Builds view and projection matrices from an object's transform and the lens fields, and maps
 * points between world and screen. Cameras join a per-world registry when enabled, and Main
 * searches that list. PixelSize feeds Aspect, so both directions of the mapping use the same
 * picture shape.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/WindowSettings.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

// Leaving a second time after OnDisable removes nothing, so the destructor can do it regardless
// and no dangling pointer stays listed.
Camera::~Camera() { ComponentRegistry<Camera>::Leave(this); }
void Camera::OnEnable() { ComponentRegistry<Camera>::Join(this); }
void Camera::OnDisable() { ComponentRegistry<Camera>::Leave(this); }

Camera* Camera::Main() {
    const World* world = World::CurrentOrNull();
    return world ? Main(*world) : nullptr;
}

Camera* Camera::Main(const World& world) {
    for (Camera* c : ComponentRegistry<Camera>::AllIn(world)) {
        if (!c->IsActiveAndEnabled()) continue;
        // Tag and flag count equally; the camera enabled earliest wins.
        if (c->isMain || c->gameObject().CompareTag(kMainCameraTag)) return c;
    }
    return nullptr;
}

glm::ivec2 Camera::PixelSize() const {
    // Both sides must be positive or the next source is tried, which keeps Aspect from dividing by
    // zero.
    if (pixelSize_.x > 0 && pixelSize_.y > 0) return pixelSize_;
    if (const Input* input = world().GetSubsystem<Input>()) {
        if (input->ScreenWidth() > 0 && input->ScreenHeight() > 0) return {input->ScreenWidth(), input->ScreenHeight()};
    }
    const WindowSettings defaults;
    return {defaults.width, defaults.height};
}

float Camera::Aspect() const {
    const glm::ivec2 size = PixelSize();
    return static_cast<float>(size.x) / static_cast<float>(size.y);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Scale is left out, so a scaled object does not distort the view.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
    // With a left-handed perspective, w is the distance along the view axis.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    // Behind the camera w is negative and x and y come out mirrored, so check z before using them.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, clip.w};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::ivec2 size = PixelSize();
    return {v.x * static_cast<float>(size.x), v.y * static_cast<float>(size.y), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::ivec2 size = PixelSize();
    const glm::vec2 ndc{screen.x / static_cast<float>(size.x) * 2.0f - 1.0f,
                        screen.y / static_cast<float>(size.y) * 2.0f - 1.0f};
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Undoes the projection at the given depth: with a 60 degree view, tan(30) is 0.577, so the
    // top centre of the screen at depth 10 lies 5.77 above the axis.
    const glm::vec3 eye{ndc.x * halfHeight * Aspect() * screen.z, ndc.y * halfHeight * screen.z, screen.z};
    const Transform& t = transform();
    return t.Position() + t.Rotation() * eye;
}

}  // namespace engine
