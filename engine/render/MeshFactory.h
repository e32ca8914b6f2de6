#pragma once

#include <memory>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// One piece of a composed mesh: a mesh moved into place, landing in submesh `subMesh`
// of the result (pieces with the same number share a submesh and so a material).
struct MeshPart {
    const Mesh* mesh = nullptr;
    glm::mat4 transform{1.0f};
    int subMesh = 0;
};

// The primitive shapes the game's scenes are built from, all centred on the origin, with
// outward unit normals and triangles wound clockwise seen from outside.
class MeshFactory {
public:
    enum class Axis { X, Y, Z };

    // Flat-faced box; each face maps the whole texture.
    [[nodiscard]] static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    // Round sides with smooth normals and flat caps; a wheel is a cylinder along X.
    [[nodiscard]] static std::shared_ptr<Mesh> Cylinder(float radius, float length, int segments = 24,
                                                        Axis axis = Axis::Y);
    // Flat on the ground (XZ), facing up; `size` is (width along x, length along z) and the
    // texture repeats `uvRepeat` times over it.
    [[nodiscard]] static std::shared_ptr<Mesh> Plane(const glm::vec2& size, const glm::ivec2& cells = {1, 1},
                                                     const glm::vec2& uvRepeat = {1.0f, 1.0f});
    // Smooth latitude-longitude sphere.
    [[nodiscard]] static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
    // Faceted icosphere for the low-poly look; 0 subdivisions gives the 20-face icosahedron.
    [[nodiscard]] static std::shared_ptr<Mesh> LowPolySphere(float radius, int subdivisions = 1);
    // Upright in XY, facing -z (towards an unrotated camera), uv (0,0) at the bottom left.
    [[nodiscard]] static std::shared_ptr<Mesh> Quad(const glm::vec2& size = {1.0f, 1.0f});
    [[nodiscard]] static std::shared_ptr<Mesh> Merge(std::span<const MeshPart> parts);
};

}  // namespace engine
