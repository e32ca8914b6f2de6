#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/ColoredVertex.h"

namespace engine {

class Material;

// A ribbon left behind a moving object, such as tyre marks: while emitting, the object's
// position is recorded every `minVertexDistance` metres, and each point fades out `time`
// seconds (scaled) after it was laid. Points are recorded in LateUpdate, after the frame's
// movement, with or without a renderer.
class TrailRenderer : public Component {
public:
    enum class Alignment {
        View,  // the ribbon turns to face the camera
        Flat,  // the ribbon lies across the object's right axis: marks on the road
    };
    struct Point {
        glm::vec3 position{0.0f};
        glm::vec3 side{1.0f, 0.0f, 0.0f};  // unit, across the ribbon (Flat alignment)
        float time = 0.0f;                 // when it was laid, in scaled seconds
    };

    ~TrailRenderer() override;

    bool emitting = true;
    float time = 5.0f;
    float startWidth = 0.3f;  // at the newest point
    float endWidth = 0.3f;    // at the oldest point
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    Alignment alignment = Alignment::View;
    // Colour × texture × the trail colours; none = plain alpha-blended white.
    std::shared_ptr<Material> material;

    [[nodiscard]] const std::vector<Point>& Points() const { return points_; }
    [[nodiscard]] int PositionCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }
    // Records the object's position now if it moved far enough (LateUpdate does this).
    void Sample(float now);

    // Two triangles per segment between points, the newest segment reaching the object's
    // current position while emitting.
    void AppendRibbon(const glm::vec3& cameraPosition, float now, std::vector<ColoredVertex>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::vector<Point> points_;
};

}  // namespace engine
