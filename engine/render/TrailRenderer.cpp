/*
 * Records where a moving object has been and turns those points into a triangle ribbon. LateUpdate
 * feeds Sample, which drops old points and may add one at the end, so the list runs from oldest to
 * newest. AppendRibbon reads that list without changing it and appends vertices to the caller's
 * buffer.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

// Leaving here as well covers a component destroyed without being disabled first.
TrailRenderer::~TrailRenderer() { ComponentRegistry<TrailRenderer>::Leave(this); }
void TrailRenderer::OnEnable() { ComponentRegistry<TrailRenderer>::Join(this); }
void TrailRenderer::OnDisable() { ComponentRegistry<TrailRenderer>::Leave(this); }

void TrailRenderer::LateUpdate() {
    // Nothing reads a trail but the renderer.
    if (world().Unseen()) return;
    Sample(Time::time());
}

void TrailRenderer::Sample(float now) {
    // Points are in order of age, so all before the first live one can go. With a lifetime of 5 at
    // now = 12, a point laid at 7 is dropped. This comes before the `emitting` check so that a
    // stopped trail still fades away.
    const auto expired =
        std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time < time; });
    points_.erase(points_.begin(), expired);
    if (!emitting) return;
    const Transform& t = transform();
    const glm::vec3 here = t.Position();
    if (!points_.empty() && glm::distance(points_.back().position, here) < minVertexDistance) return;
    points_.push_back({here, glm::normalize(t.Right()), now});
}

void TrailRenderer::AppendRibbon(const glm::vec3& cameraPosition, float now, std::vector<ColoredVertex>& out) const {
    std::vector<Point> line = points_;
    if (emitting && !line.empty()) {
        const glm::vec3 here = transform().Position();
        // A head lying on the last point would add a segment of no length and no direction.
        if (glm::distance(line.back().position, here) > 1e-4f)
            line.push_back({here, glm::normalize(transform().Right()), now});
    }
    // Below, the last point looks back at its predecessor and the reserve subtracts one, so both
    // need two points.
    if (line.size() < 2) return;
    struct Edge {
        glm::vec3 left, right;
        glm::vec4 color;
        float v;
    };
    std::vector<Edge> edges;
    edges.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        const Point& p = line[i];
        // A lifetime of zero counts as fully aged instead of dividing by zero.
        const float age = time > 0.0f ? std::clamp((now - p.time) / time, 0.0f, 1.0f) : 1.0f;
        const float width = startWidth + (endWidth - startWidth) * age;
        const Color c = Color::Lerp(startColor, endColor, age);
        glm::vec3 side = p.side;
        if (alignment == Alignment::View) {
            const glm::vec3 along =
                i + 1 < line.size() ? line[i + 1].position - p.position : p.position - line[i - 1].position;
            const glm::vec3 cross = glm::cross(along, cameraPosition - p.position);
            const float len = glm::length(cross);
            // Seen end-on, the cross product vanishes and cannot be normalised, so the recorded
            // side steps in.
            side = len > 1e-6f ? cross / len : p.side;
        }
        const glm::vec3 half = side * (width * 0.5f);
        // v is the point's index: dropping old points shifts it by whole numbers, which a
        // repeating texture does not show.
        edges.push_back({p.position - half, p.position + half, {c.r, c.g, c.b, c.a}, static_cast<float>(i)});
    }
    out.reserve(out.size() + (edges.size() - 1) * 6);
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const Edge& a = edges[i];
        const Edge& b = edges[i + 1];
        const ColoredVertex al{a.left, {0.0f, a.v}, a.color};
        const ColoredVertex ar{a.right, {1.0f, a.v}, a.color};
        const ColoredVertex bl{b.left, {0.0f, b.v}, b.color};
        const ColoredVertex br{b.right, {1.0f, b.v}, b.color};
        // Neighbouring segments share an edge, so the ribbon has no gaps; three points give 12
        // vertices.
        out.insert(out.end(), {al, bl, br, al, br, ar});
    }
}

}  // namespace engine
