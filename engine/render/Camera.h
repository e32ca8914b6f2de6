#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class World;

enum class CameraClear {
    Sky,         // the sky material of RenderSettings (background colour without one)
    SolidColor,  // backgroundColor
};

// A perspective view from its object's transform: looking down local +z with +x to the
// right and +y up, so the picture is not mirrored in the game's left-handed world.
// Screen points are in window pixels with the origin at the bottom left, y up, and a depth
// in metres in front of the camera.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Main without the "MainCamera" tag.
    bool isMain = false;
    // Blends each frame with the previous ones, for the nitro rush.
    bool motionBlur = false;
    // The share of the previous frame kept in each new one, 0..0.95.
    float motionBlurAmount = 0.6f;

    // The first enabled camera tagged "MainCamera" or flagged main, in the current world.
    [[nodiscard]] static Camera* Main();
    [[nodiscard]] static Camera* Main(const World& world);

    // The screen it draws to in window pixels: the size set here, else the window (Input's
    // screen size), else the portrait default.
    [[nodiscard]] glm::ivec2 PixelSize() const;
    void SetPixelSize(glm::ivec2 size) { pixelSize_ = size; }
    [[nodiscard]] float Aspect() const;

    [[nodiscard]] glm::mat4 ViewMatrix() const;
    [[nodiscard]] glm::mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
    [[nodiscard]] glm::mat4 ProjectionMatrix(float aspect) const;

    // (x, y) in window pixels, z = distance in front of the camera along its forward axis
    // (negative behind it).
    [[nodiscard]] glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: (x, y) in window pixels, z = distance in front of the camera.
    [[nodiscard]] glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // (x, y) in 0..1 across the screen, z as above.
    [[nodiscard]] glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::ivec2 pixelSize_{0, 0};
};

}  // namespace engine
