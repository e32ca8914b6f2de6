/*
 * Computes a canvas's rectangle in its own units and the matrix that takes it to screen pixels,
 * either centred on the screen or placed at a world position seen by a camera. Both layouts are
 * worked out afresh from the screen size passed in, and neither is stored.
 */
#include "engine/ui/Canvas.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactor(glm::vec2 screen) const {
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        return scaler->ScaleFactorFor(screen);
    return scaleFactor > 0 ? scaleFactor : 1.0f;
}

RectTransform::Layout Canvas::RootLayout(glm::vec2 screen) const {
    const float scale = ScaleFactor(screen);
    // On a 1080 by 2340 screen at scale 2 the canvas is 540 by 1170 units, and its corner (270,
    // 585) maps to pixel 270 * 2 + 540 = 1080 across.
    const glm::vec2 size = screen / scale;
    RectTransform::Layout l;
    l.rect = {-size * 0.5f, size * 0.5f};
    l.toScreen = glm::mat3(scale, 0, 0, 0, scale, 0, screen.x * 0.5f, screen.y * 0.5f, 1);
    return l;
}

std::optional<RectTransform::Layout> Canvas::WorldLayout(glm::vec2 screen, const Camera& camera) const {
    const glm::vec3 at = transform().Position();
    const glm::vec3 centre = camera.WorldToViewportPoint(at);
    if (centre.z <= camera.nearClipPlane) return std::nullopt;
    // How many pixels a metre across covers at that distance.
    const glm::vec3 side = camera.WorldToViewportPoint(at + camera.transform().Right());
    const float pixelsPerMetre = glm::length((glm::vec2(side) - glm::vec2(centre)) * screen);
    // If a metre spans 108 pixels and unitsPerMetre is 100, one canvas unit covers 1.08 pixels.
    const float scale = pixelsPerMetre / (unitsPerMetre > 0 ? unitsPerMetre : 1.0f);
    const auto* rect = GetComponent<RectTransform>();
    const glm::vec2 size = rect ? rect->sizeDelta : glm::vec2(0.0f);
    const glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
    RectTransform::Layout l;
    // Puts the pivot at the origin: size 200 by 100 with pivot (0, 0.5) spans (0, -50) to (200,
    // 50).
    l.rect = {-size * pivot, size * (glm::vec2(1.0f) - pivot)};
    l.toScreen = glm::mat3(scale, 0, 0, 0, scale, 0, centre.x * screen.x, centre.y * screen.y, 1);
    return l;
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

glm::vec2 Canvas::CurrentScreenSize(const World& world) {
    if (const auto* ui = world.GetSubsystem<UiSystem>()) return ui->ScreenSize();
    if (const auto* input = world.GetSubsystem<Input>()) {
        return {static_cast<float>(input->ScreenWidth()), static_cast<float>(input->ScreenHeight())};
    }
    return {540.0f, 1170.0f};
}

void Canvas::Awake() {
    // The lookup happens once, so the UiSystem must already be in the world for this call to
    // register the canvas.
    if (auto* ui = world().GetSubsystem<UiSystem>()) ui->RegisterCanvas(*this);
}

void Canvas::OnDestroy() {
    if (auto* ui = world().GetSubsystem<UiSystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace engine
