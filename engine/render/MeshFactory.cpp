/*
 * Generates primitive meshes from formulas and joins finished meshes into one. The shape functions
 * push vertices into a Builder, list triangles by vertex number together with the direction they
 * should face, and end with Finish, which hands the lists to a new Mesh with a single submesh.
 * Because Builder corrects the winding, the shape code need not track corner order per face. Merge
 * works on finished meshes instead, adding them one after another through Mesh::Append.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Builds vertices and triangles; every triangle is wound so that its face normal points
// the way the caller says it should face.
class Builder {
public:
    uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        vertices.push_back({p, n, uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Compares the face normal with the wanted direction and swaps two corners when they disagree.
    // For (0,0,0), (1,0,0), (0,0,1) facing up, the cross product is (0,-1,0), so b and c trade
    // places. A triangle without area gives a zero product and is kept as passed.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, const glm::vec3& facing) {
        const glm::vec3 n =
            glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
        if (glm::dot(n, facing) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners in order around the quad.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const glm::vec3& facing) {
        // Split along the a-c diagonal. Corners given in zigzag order would make the two halves
        // overlap rather than fill the quad.
        Triangle(a, b, c, facing);
        Triangle(a, c, d, facing);
    }
    // Moves both lists out, so the builder's vertices can't be read afterwards; call it last.
    std::shared_ptr<Mesh> Finish() { return std::make_shared<Mesh>(std::move(vertices), std::move(indices)); }

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// Rotation that carries +Y onto the chosen axis: -90 degrees about z gives +X, and +90 degrees
// about x gives +Z. Neither mirrors, so triangle winding survives the turn.
glm::mat4 AxisFromY(MeshFactory::Axis axis) {
    switch (axis) {
        case MeshFactory::Axis::X: return glm::rotate(glm::mat4(1.0f), -std::numbers::pi_v<float> / 2, {0, 0, 1});
        case MeshFactory::Axis::Z: return glm::rotate(glm::mat4(1.0f), std::numbers::pi_v<float> / 2, {1, 0, 0});
        case MeshFactory::Axis::Y: break;
    }
    return glm::mat4(1.0f);
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(const glm::vec3& size) {
    struct Face {
        glm::vec3 normal, u, v;
    };
    // Each face has its outward normal and two in-face directions, u and v, along which the
    // texture's axes run.
    static constexpr Face kFaces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    const glm::vec3 half = size * 0.5f;
    Builder b;
    for (const Face& f : kFaces) {
        uint32_t corner[4];
        static constexpr glm::vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            // The unit-cube corner is scaled by the half size. For size (2,4,6), the first corner
            // of the +X face is (1,-1,-1) * (1,2,3) = (1,-2,-3). Faces don't share vertices, since
            // each needs its own normal, which makes 24 in all.
            const glm::vec3 p = (f.normal + f.u * kCorners[i].x + f.v * kCorners[i].y) * half;
            corner[i] = b.Vertex(p, f.normal, (kCorners[i] + 1.0f) * 0.5f);
        }
        b.Quad(corner[0], corner[1], corner[2], corner[3], f.normal);
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float length, int segments, Axis axis) {
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    const float half = length * 0.5f;
    Builder b;
    // Sides: one extra column so the texture wraps once without a seam in the uvs.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 n{std::cos(t * kTau), 0.0f, std::sin(t * kTau)};
        // Columns are stored as bottom, top pairs, so column i owns vertices 2i and 2i + 1; the
        // side loop below relies on this.
        b.Vertex(n * radius + glm::vec3(0, -half, 0), n, {t, 0.0f});
        b.Vertex(n * radius + glm::vec3(0, half, 0), n, {t, 1.0f});
    }
    for (int i = 0; i < segments; ++i) {
        const auto k = static_cast<uint32_t>(i * 2);
        // The average of the two column normals points out through the middle of the side, even
        // with only three segments.
        const glm::vec3 out = (b.vertices[k].normal + b.vertices[k + 2].normal) * 0.5f;
        b.Quad(k, k + 1, k + 3, k + 2, out);
    }
    // The caps get their own rim vertices because their normals run along the axis, while those of
    // the sides point outwards.
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 n{0.0f, side, 0.0f};
        const uint32_t centre = b.Vertex(n * half, n, {0.5f, 0.5f});
        const auto first = static_cast<uint32_t>(b.vertices.size());
        for (int i = 0; i < segments; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(segments) * kTau;
            const glm::vec2 c{std::cos(a), std::sin(a)};
            b.Vertex({c.x * radius, side * half, c.y * radius}, n, c * 0.5f + 0.5f);
        }
        for (int i = 0; i < segments; ++i) {
            // The modulo closes the fan: with 24 segments, the last triangle joins rim vertex 23
            // back to 0.
            b.Triangle(centre, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>((i + 1) % segments), n);
        }
    }
    std::shared_ptr<Mesh> upright = b.Finish();
    if (axis == Axis::Y) return upright;
    // A finished mesh gives no write access to its vertices, so the turn is made by appending to
    // an empty mesh, which rotates positions and normals together.
    auto turned = std::make_shared<Mesh>();
    turned->Append(*upright, AxisFromY(axis), true);
    return turned;
}

std::shared_ptr<Mesh> MeshFactory::Plane(const glm::vec2& size, const glm::ivec2& cells, const glm::vec2& uvRepeat) {
    // At least one cell each way, which also keeps the divisions below from dividing by zero.
    const int cx = std::max(cells.x, 1);
    const int cz = std::max(cells.y, 1);
    const glm::vec3 up{0, 1, 0};
    Builder b;
    for (int z = 0; z <= cz; ++z) {
        for (int x = 0; x <= cx; ++x) {
            const glm::vec2 t{static_cast<float>(x) / static_cast<float>(cx),
                              static_cast<float>(z) / static_cast<float>(cz)};
            b.Vertex({(t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y}, up, t * uvRepeat);
        }
    }
    const auto row = static_cast<uint32_t>(cx + 1);
    for (int z = 0; z < cz; ++z) {
        for (int x = 0; x < cx; ++x) {
            // Vertices lie row by row along x, one more per row than there are cells. With 2 cells
            // across, a row holds 3, so cell (1,1) starts at vertex 4 and uses 4, 5, 8 and 7.
            const uint32_t i = static_cast<uint32_t>(z) * row + static_cast<uint32_t>(x);
            b.Quad(i, i + 1, i + row + 1, i + row, up);
        }
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // With a single ring there would be only the two poles, and the loop below would emit no
    // triangles.
    rings = std::max(rings, 2);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = v * std::numbers::pi_v<float>;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            // Ring 0 is the bottom pole, since -cos(0) = -1, so v grows upwards. The last column
            // repeats the first one's positions with u = 1, letting the texture wrap.
            const glm::vec3 n{std::sin(polar) * std::cos(u * kTau), -std::cos(polar),
                              std::sin(polar) * std::sin(u * kTau)};
            b.Vertex(n * radius, n, {u, v});
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t i = static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            // The sum of two opposite corner normals points outwards through the patch and settles
            // the winding of both its triangles.
            const glm::vec3 out = glm::normalize(b.vertices[i].normal + b.vertices[i + row + 1].normal);
            // The pole rows collapse to a point; keep only their real triangle.
            if (r != 0) b.Triangle(i, i + 1, i + row + 1, out);
            if (r != rings - 1) b.Triangle(i, i + row + 1, i + row, out);
        }
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MeshFactory::LowPolySphere(float radius, int subdivisions) {
    // The golden ratio: the twelve points built from 0, 1 and g are the corners of a regular
    // icosahedron, and normalizing puts them on the unit sphere.
    const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points = {{-1, g, 0},  {1, g, 0},  {-1, -g, 0}, {1, -g, 0}, {0, -1, g},  {0, 1, g},
                                     {0, -1, -g}, {0, 1, -g}, {g, 0, -1},  {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
    for (glm::vec3& p : points) p = glm::normalize(p);
    std::vector<glm::uvec3> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                     {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                     {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                     {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // Each level replaces a face by four, so the count goes 20, 80, 320. Zero or less leaves the
    // icosahedron as it is.
    for (int level = 0; level < subdivisions; ++level) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto mid = [&](uint32_t a, uint32_t c) {
            // Neighbouring faces walk their common edge in opposite directions; sorting the pair
            // lets both find the same midpoint.
            const auto key = std::minmax(a, c);
            auto it = midpoints.find(key);
            if (it != midpoints.end()) return it->second;
            // Pushing the midpoint out to the unit sphere is what rounds the shape. The sum needs
            // no halving because it is normalized.
            points.push_back(glm::normalize(points[a] + points[c]));
            const auto index = static_cast<uint32_t>(points.size() - 1);
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<glm::uvec3> finer;
        finer.reserve(faces.size() * 4);
        for (const glm::uvec3& f : faces) {
            const uint32_t ab = mid(f.x, f.y);
            const uint32_t bc = mid(f.y, f.z);
            const uint32_t ca = mid(f.z, f.x);
            // Three triangles at the old corners and one in the middle.
            finer.insert(finer.end(), {{f.x, ab, ca}, {f.y, bc, ab}, {f.z, ca, bc}, {ab, bc, ca}});
        }
        faces.swap(finer);
    }
    // Every face gets its own three vertices so the facets stay flat.
    Builder b;
    for (const glm::uvec3& f : faces) {
        const glm::vec3 pa = points[f.x] * radius;
        const glm::vec3 pb = points[f.y] * radius;
        const glm::vec3 pc = points[f.z] * radius;
        const glm::vec3 centre = (pa + pb + pc) / 3.0f;
        glm::vec3 n = glm::normalize(glm::cross(pb - pa, pc - pa));
        // The solid surrounds the origin, so the outward side is the one facing away from it.
        if (glm::dot(n, centre) < 0.0f) n = -n;
        auto uv = [](const glm::vec3& p) {
            // Longitude gives u and height gives v: a point on +x maps to (0.5, 0.5), the top to v
            // = 1.
            const glm::vec3 d = glm::normalize(p);
            return glm::vec2(std::atan2(d.z, d.x) / kTau + 0.5f, d.y * 0.5f + 0.5f);
        };
        const uint32_t a = b.Vertex(pa, n, uv(pa));
        const uint32_t c = b.Vertex(pb, n, uv(pb));
        const uint32_t d = b.Vertex(pc, n, uv(pc));
        b.Triangle(a, c, d, n);
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MeshFactory::Quad(const glm::vec2& size) {
    const glm::vec3 facing{0, 0, -1};
    const glm::vec2 h = size * 0.5f;
    Builder b;
    const uint32_t a = b.Vertex({-h.x, -h.y, 0}, facing, {0, 0});
    const uint32_t c = b.Vertex({h.x, -h.y, 0}, facing, {1, 0});
    const uint32_t d = b.Vertex({h.x, h.y, 0}, facing, {1, 1});
    const uint32_t e = b.Vertex({-h.x, h.y, 0}, facing, {0, 1});
    b.Quad(a, c, d, e, facing);
    return b.Finish();
}

std::shared_ptr<Mesh> MeshFactory::Merge(std::span<const MeshPart> parts) {
    std::vector<const MeshPart*> ordered;
    for (const MeshPart& p : parts) {
        assert(p.mesh && "a mesh part needs a mesh");
        // Parts without a mesh stop a debug build and are skipped in a release build.
        if (p.mesh) ordered.push_back(&p);
    }
    // Brings parts with the same number together so each group forms one unbroken index run; a
    // stable sort keeps the given order within a group.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const MeshPart* a, const MeshPart* b) { return a->subMesh < b->subMesh; });
    auto out = std::make_shared<Mesh>();
    int current = 0;
    bool first = true;
    for (const MeshPart* p : ordered) {
        // A new submesh opens when the number changes: parts numbered 1, 0, 1 are appended as 0,
        // 1, 1 and give two submeshes. All indices of a part go into one submesh, whatever split
        // its own mesh had.
        out->Append(*p->mesh, p->transform, first || p->subMesh != current);
        current = p->subMesh;
        first = false;
    }
    return out;
}

}  // namespace engine
