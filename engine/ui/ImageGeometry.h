#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace engine {

// The outlines an Image draws, in the image's own units (y up), apart from any draw list so they
// can be checked directly. Outlines run counter-clockwise; fans start with their centre.
class ImageGeometry {
public:
    // Points needed so that a curve of this radius in pixels deviates from the true arc by at
    // most a third of a pixel.
    [[nodiscard]] static int SegmentsForArc(float radiusPixels, float sweepRadians);

    static void Rectangle(const UiRect& rect, std::vector<glm::vec2>& out);
    static void RoundedRectangle(const UiRect& rect, float radius, float pixelScale, std::vector<glm::vec2>& out);
    static void Ellipse(const UiRect& rect, float pixelScale, std::vector<glm::vec2>& out);
    // Tip at the top middle, base along the bottom edge.
    static void Triangle(const UiRect& rect, std::vector<glm::vec2>& out);
    // A tapering bar from the full width at the bottom to a quarter of it at the top.
    static void Needle(const UiRect& rect, std::vector<glm::vec2>& out);
    // Points of the ellipse inscribed in `rect` from `startRadians` over `sweepRadians`
    // (negative = clockwise), ends included.
    static void Arc(const UiRect& rect, float startRadians, float sweepRadians, float pixelScale,
                    std::vector<glm::vec2>& out);

    // Start angle and signed sweep of a radial fill (angles counter-clockwise from +x; the
    // origin names the side the fill starts from).
    struct Sweep {
        float start;
        float sweep;
    };
    enum class RadialOrigin { Bottom, Right, Top, Left };
    [[nodiscard]] static Sweep RadialSweep(RadialOrigin origin, bool clockwise, float amount);

    // The part of a polygon that is star-shaped around `centre` lying inside the sweep, as a fan
    // (centre first). Empty for a zero sweep.
    static void RadialFan(std::span<const glm::vec2> outline, glm::vec2 centre, Sweep sweep,
                          std::vector<glm::vec2>& out);
    // The part of a convex polygon on the side of the line where dot(p, normal) <= offset.
    static void ClipHalfPlane(std::span<const glm::vec2> outline, glm::vec2 normal, float offset,
                              std::vector<glm::vec2>& out);

    [[nodiscard]] static float Area(std::span<const glm::vec2> polygon);
};

}  // namespace engine
