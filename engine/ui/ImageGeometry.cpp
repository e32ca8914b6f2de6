/*
 * Builds the point lists for filled shapes and arcs, and cuts outlines down to the part a fill
 * shows. Curved shapes ask SegmentsForArc how finely to divide, passing the radius in pixels while
 * the points stay in the rectangle's units. RadialSweep turns a fill amount into angles that
 * RadialFan applies to an outline, and ClipHalfPlane does the straight cuts. Results replace
 * whatever `out` held.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kMaxErrorPixels = 0.33f;

glm::vec2 Direction(float angle) { return {std::cos(angle), std::sin(angle)}; }

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Where the ray from `centre` along `dir` leaves the outline; the centre itself if it never does.
glm::vec2 RayExit(std::span<const glm::vec2> outline, glm::vec2 centre, glm::vec2 dir) {
    // Solves centre + dir * t = a + e * u for each edge and keeps the largest t; -1 marks no hit.
    // Parallel edges are skipped to avoid dividing by almost zero, and the slack on u keeps a ray
    // through a corner from slipping between two edges.
    float best = -1.0f;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const glm::vec2 a = outline[j];
        const glm::vec2 e = outline[i] - a;
        const float denom = Cross(dir, e);
        if (std::abs(denom) < 1e-12f) continue;
        const glm::vec2 ac = a - centre;
        const float t = Cross(ac, e) / denom;
        const float u = Cross(ac, dir) / denom;
        if (t >= 0.0f && u >= -1e-6f && u <= 1.0f + 1e-6f) best = std::max(best, t);
    }
    return best < 0 ? centre : centre + dir * best;
}

}  // namespace

int ImageGeometry::SegmentsForArc(float radiusPixels, float sweepRadians) {
    const float sweep = std::abs(sweepRadians);
    if (radiusPixels <= kMaxErrorPixels) return std::max(1, static_cast<int>(std::ceil(sweep / (kPi / 2))));
    // A chord spanning angle s strays from its arc by r * (1 - cos(s / 2)); this solves for s at
    // the allowed error. At radius 100 the step is about 0.1625, giving 39 segments for a full
    // circle and 10 for a quarter. The result is at least 1, so callers can divide by it.
    const float step = 2.0f * std::acos(std::clamp(1.0f - kMaxErrorPixels / radiusPixels, -1.0f, 1.0f));
    const int full = std::clamp(static_cast<int>(std::ceil(kTwoPi / step)), 12, 256);
    return std::max(1, static_cast<int>(std::ceil(full * sweep / kTwoPi)));
}

void ImageGeometry::Rectangle(const UiRect& r, std::vector<glm::vec2>& out) {
    out = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
}

void ImageGeometry::RoundedRectangle(const UiRect& r, float radius, float pixelScale, std::vector<glm::vec2>& out) {
    // The radius cannot exceed half the shorter side, or opposite corners would overlap: a 100 by
    // 40 rectangle asked for 30 gets 20.
    const float rad = std::clamp(radius, 0.0f, std::min(r.Width(), r.Height()) * 0.5f);
    if (rad <= 0.0f) {
        Rectangle(r, out);
        return;
    }
    out.clear();
    const int n = SegmentsForArc(rad * pixelScale, kPi / 2);
    // Corner centres counter-clockwise from bottom right, each sweeping a quarter turn.
    const glm::vec2 centres[4] = {{r.max.x - rad, r.min.y + rad},
                                  {r.max.x - rad, r.max.y - rad},
                                  {r.min.x + rad, r.max.y - rad},
                                  {r.min.x + rad, r.min.y + rad}};
    for (int c = 0; c < 4; ++c) {
        const float start = -kPi / 2 + c * (kPi / 2);
        for (int i = 0; i <= n; ++i) out.push_back(centres[c] + Direction(start + (kPi / 2) * i / n) * rad);
    }
}

void ImageGeometry::Ellipse(const UiRect& r, float pixelScale, std::vector<glm::vec2>& out) {
    out.clear();
    const glm::vec2 c = r.Center();
    const glm::vec2 half = r.Size() * 0.5f;
    const int n = SegmentsForArc(std::max(half.x, half.y) * pixelScale, kTwoPi);
    // Stops short of the full turn, as the polygon closes itself; Arc includes its end point
    // because it is open.
    for (int i = 0; i < n; ++i) out.push_back(c + Direction(kTwoPi * i / n) * half);
}

void ImageGeometry::Triangle(const UiRect& r, std::vector<glm::vec2>& out) {
    out = {r.min, {r.max.x, r.min.y}, {r.Center().x, r.max.y}};
}

void ImageGeometry::Needle(const UiRect& r, std::vector<glm::vec2>& out) {
    const float cx = r.Center().x;
    const float tip = r.Width() * 0.125f;
    out = {r.min, {r.max.x, r.min.y}, {cx + tip, r.max.y}, {cx - tip, r.max.y}};
}

void ImageGeometry::Arc(const UiRect& r, float start, float sweep, float pixelScale, std::vector<glm::vec2>& out) {
    out.clear();
    const glm::vec2 c = r.Center();
    const glm::vec2 half = r.Size() * 0.5f;
    const int n = SegmentsForArc(std::max(half.x, half.y) * pixelScale, sweep);
    for (int i = 0; i <= n; ++i) out.push_back(c + Direction(start + sweep * i / n) * half);
}

ImageGeometry::Sweep ImageGeometry::RadialSweep(RadialOrigin origin, bool clockwise, float amount) {
    // Indexed by RadialOrigin, so the order must match the enum. Top, clockwise, at 0.25 starts at
    // pi/2 and sweeps -pi/2, ending at the right-hand side.
    constexpr float kStart[] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    const float a = std::clamp(amount, 0.0f, 1.0f);
    return {kStart[static_cast<int>(origin)], (clockwise ? -1.0f : 1.0f) * a * kTwoPi};
}

// `outline` must not view `out`, which is cleared before the outline is read. For a square from -1
// to 1, a clockwise quarter from the top gives the centre, (0, 1), (1, 1) and (1, 0).
void ImageGeometry::RadialFan(std::span<const glm::vec2> outline, glm::vec2 centre, Sweep sweep,
                              std::vector<glm::vec2>& out) {
    out.clear();
    if (outline.size() < 3 || std::abs(sweep.sweep) < 1e-6f) return;
    const float dirSign = sweep.sweep < 0 ? -1.0f : 1.0f;
    const float span = std::abs(sweep.sweep);
    // Outline corners within the sweep, ordered by how far round from the start they lie.
    struct Corner {
        float along;
        glm::vec2 p;
    };
    std::vector<Corner> corners;
    for (const glm::vec2& p : outline) {
        const glm::vec2 d = p - centre;
        float along = dirSign * (std::atan2(d.y, d.x) - sweep.start);
        along = std::fmod(along, kTwoPi);
        if (along < 0) along += kTwoPi;
        // Corners lying on either end of the sweep are left out because RayExit adds those points
        // itself.
        if (along > 1e-5f && along < span - 1e-5f) corners.push_back({along, p});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.along < b.along; });
    out.push_back(centre);
    out.push_back(RayExit(outline, centre, Direction(sweep.start)));
    for (const Corner& c : corners) out.push_back(c.p);
    out.push_back(RayExit(outline, centre, Direction(sweep.start + sweep.sweep)));
}

void ImageGeometry::ClipHalfPlane(std::span<const glm::vec2> outline, glm::vec2 normal, float offset,
                                  std::vector<glm::vec2>& out) {
    out.clear();
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = outline[i];
        const glm::vec2 b = outline[(i + 1) % n];
        const float da = normal.x * a.x + normal.y * a.y - offset;
        const float db = normal.x * b.x + normal.y * b.y - offset;
        if (da <= 0) out.push_back(a);
        // Strict signs mean a point exactly on the line is kept once, with no crossing added
        // beside it. With normal (1, 0) and offset 3, an edge from x = 0 to x = 4 has distances -3
        // and 1, so it is cut at 3/4, at x = 3.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    // Fewer than three points enclose no area, so a sliver touching the line counts as nothing.
    if (out.size() < 3) out.clear();
}

float ImageGeometry::Area(std::span<const glm::vec2> p) {
    if (p.size() < 3) return 0.0f;
    float a = 0;
    // The shoelace sum is signed by winding; taking its absolute value makes clockwise fans
    // measure the same as counter-clockwise ones.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return std::abs(a) * 0.5f;
}

}  // namespace engine
