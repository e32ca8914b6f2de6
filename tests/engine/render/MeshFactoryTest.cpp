/*
 * Checks generated meshes in two ways: a table of shapes held to common rules for counts, bounds,
 * normals and winding, and separate tests for subdivision, facing, texture repeat, merging,
 * appending and recalculated normals. Each table row carries a builder and the numbers expected of
 * it, and the MeshShapes tests call that builder afresh, so they do not depend on each other. A
 * row added to the table goes through all the MeshShapes tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"

namespace engine {
namespace {

// One row of the shape table. make is a function rather than a finished mesh, so the building
// happens inside the test that uses it. halfExtent is compared with both ends of the bounds, so a
// shape must be centred on the origin to pass.
struct ShapeCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    int vertices;
    int triangles;
    glm::vec3 halfExtent;
    // Convex shapes centred on the origin: every normal points away from the centre.
    bool convex;
};

// GoogleTest picks this up by its name and argument type when it prints a parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, CountsAndBounds) {
    const ShapeCase& c = GetParam();
    const auto mesh = c.make();
    EXPECT_EQ(mesh->VertexCount(), c.vertices);
    EXPECT_EQ(mesh->TriangleCount(), c.triangles);
    // Stops the test here if the count is wrong, because the next line reads element 0.
    ASSERT_EQ(mesh->SubMeshCount(), 1);
    // Three indices per triangle: the box's 12 triangles need 36.
    EXPECT_EQ(mesh->SubMeshes()[0].indexCount, static_cast<uint32_t>(c.triangles * 3));
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->Bounds().max[axis], c.halfExtent[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(mesh->Bounds().min[axis], -c.halfExtent[axis], 1e-4f) << "axis " << axis;
    }
}

TEST_P(MeshShapes, NormalsAreUnitAndOutward) {
    const ShapeCase& c = GetParam();
    const auto mesh = c.make();
    for (const MeshVertex& v : mesh->Vertices()) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // At the origin the dot product is zero whatever the normal is, so such a vertex cannot
        // show a direction. The plane and the quad are not marked convex because their normals are
        // perpendicular to every position, which also gives zero.
        if (c.convex && glm::length(v.position) > 1e-4f) {
            EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
        }
    }
}

// Triangles are wound clockwise seen from the side their normals face; back-face culling
// relies on it, so a flipped triangle would vanish on screen.
TEST_P(MeshShapes, WindingAgreesWithNormals) {
    const auto mesh = GetParam().make();
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
        // With x right, y up and z ahead the axes are left-handed, so the cross product of the two
        // edges points to the side from which the corners run clockwise.
        const glm::vec3 face =
            glm::cross(v[idx[t + 1]].position - v[idx[t]].position, v[idx[t + 2]].position - v[idx[t]].position);
        // The sum gives one direction to compare with even where the corners' normals differ, as
        // on the sphere. A triangle of zero area fails too, since its cross product is zero.
        const glm::vec3 normals = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
        EXPECT_GT(glm::dot(face, normals), 0.0f) << "triangle " << t / 3;
    }
}

// Vertex counts include the copies needed where normals or texture coordinates differ: the box has
// 4 for each of 6 faces, 24 in all. The 8 by 6 sphere is a grid of 9 * 7 vertices, and each
// segment loses one triangle at either pole: 96 - 16 = 80. The icosahedron's 20 faces each own 3
// corners, giving 60.
INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshShapes,
    ::testing::Values(ShapeCase{"box",
                                [] {
                                    return MeshFactory::Box({2.0f, 1.0f, 4.0f});
                                },
                                24,
                                12,
                                {1.0f, 0.5f, 2.0f},
                                true},
                      // 2 × (segments + 1) side vertices, a centre and a ring per cap.
                      ShapeCase{"cylinder_y",
                                [] { return MeshFactory::Cylinder(0.5f, 2.0f, 12); },
                                26 + 2 * 13,
                                24 + 24,
                                {0.5f, 1.0f, 0.5f},
                                true},
                      ShapeCase{"wheel_x",
                                [] { return MeshFactory::Cylinder(0.4f, 0.3f, 16, MeshFactory::Axis::X); },
                                34 + 2 * 17,
                                32 + 32,
                                {0.15f, 0.4f, 0.4f},
                                true},
                      ShapeCase{"plane",
                                [] {
                                    // 2 by 5 cells need 3 * 6 = 18 grid vertices and two triangles
                                    // each, 20 in all.
                                    return MeshFactory::Plane({8.0f, 20.0f}, {2, 5});
                                },
                                3 * 6,
                                2 * 5 * 2,
                                {4.0f, 0.0f, 10.0f},
                                false},
                      ShapeCase{"sphere",
                                [] { return MeshFactory::Sphere(1.5f, 8, 6); },
                                9 * 7,
                                8 * 6 * 2 - 2 * 8,
                                {1.5f, 1.5f, 1.5f},
                                true},
                      ShapeCase{"icosahedron",
                                [] { return MeshFactory::LowPolySphere(1.0f, 0); },
                                60,
                                20,
                                {0.85065f, 0.85065f, 0.85065f},
                                true},
                      ShapeCase{"quad",
                                [] {
                                    return MeshFactory::Quad({2.0f, 3.0f});
                                },
                                4,
                                2,
                                {1.0f, 1.5f, 0.0f},
                                false}),
    [](const auto& info) { return info.param.name; });

TEST(MeshFactoryTest, LowPolySphereSubdividesIntoFlatFacets) {
    const auto mesh = MeshFactory::LowPolySphere(2.0f, 2);
    // Each subdivision turns one triangle into four, so two of them give 20 * 4 * 4 = 320.
    EXPECT_EQ(mesh->TriangleCount(), 20 * 16);
    const auto& v = mesh->Vertices();
    // Vertices come in runs of three, one run per facet; flat shading needs the same normal on all
    // three corners.
    for (size_t i = 0; i < v.size(); i += 3) {
        EXPECT_EQ(v[i].normal, v[i + 1].normal);
        EXPECT_EQ(v[i].normal, v[i + 2].normal);
        EXPECT_NEAR(glm::length(v[i].position), 2.0f, 1e-4f);
    }
}

TEST(MeshFactoryTest, QuadFacesAnUnrotatedCameraAndPlaneFacesUp) {
    const auto quad = MeshFactory::Quad();
    for (const MeshVertex& v : quad->Vertices()) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
    const auto plane = MeshFactory::Plane({1, 1});
    for (const MeshVertex& v : plane->Vertices()) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
}

TEST(MeshFactoryTest, PlaneRepeatsTheTextureAcrossItsLength) {
    // The single cell leaves the repeat entirely to the texture coordinates: v goes from 0 at z =
    // -200 to 50 at z = 200.
    const auto plane = MeshFactory::Plane({8.0f, 400.0f}, {1, 1}, {1.0f, 50.0f});
    float maxV = 0.0f;
    for (const MeshVertex& v : plane->Vertices()) {
        maxV = std::max(maxV, v.uv.y);
        // v grows along +z, the direction the road runs.
        EXPECT_NEAR(v.uv.y, (v.position.z / 400.0f + 0.5f) * 50.0f, 1e-3f);
    }
    EXPECT_FLOAT_EQ(maxV, 50.0f);
}

TEST(MeshFactoryTest, MergeGroupsPartsBySubMeshAndMovesThem) {
    const auto box = MeshFactory::Box(glm::vec3(1.0f));
    const auto wheel = MeshFactory::Cylinder(0.5f, 0.2f, 8, MeshFactory::Axis::X);
    // The box, submesh 0, is listed between the two wheels of submesh 1, so Merge has to group by
    // submesh instead of keeping list order. The parts are given plain pointers, so box and wheel
    // must stay alive until Merge returns.
    const std::array<MeshPart, 3> parts{{
        {wheel.get(), glm::translate(glm::mat4(1.0f), {3.0f, 0.0f, 0.0f}), 1},
        {box.get(), glm::mat4(1.0f), 0},
        {wheel.get(), glm::translate(glm::mat4(1.0f), {-3.0f, 0.0f, 0.0f}), 1},
    }};
    const auto merged = MeshFactory::Merge(parts);
    ASSERT_EQ(merged->SubMeshCount(), 2);
    EXPECT_EQ(merged->SubMeshes()[0].indexStart, 0u);
    EXPECT_EQ(merged->SubMeshes()[0].indexCount, box->Indices().size());
    EXPECT_EQ(merged->SubMeshes()[1].indexStart, box->Indices().size());
    EXPECT_EQ(merged->SubMeshes()[1].indexCount, 2 * wheel->Indices().size());
    EXPECT_EQ(merged->VertexCount(), box->VertexCount() + 2 * wheel->VertexCount());
    // The wheel is 0.2 wide along x, so its outer side lies at 3 + 0.1.
    EXPECT_NEAR(merged->Bounds().max.x, 3.1f, 1e-4f);
    EXPECT_NEAR(merged->Bounds().min.x, -3.1f, 1e-4f);
    // A part's own indices count from its first vertex and must be shifted past the parts placed
    // before it, yet stay below the merged total.
    for (uint32_t i : merged->Indices()) EXPECT_LT(i, static_cast<uint32_t>(merged->VertexCount()));
}

TEST(MeshFactoryTest, AppendTurnsNormalsWithTheTransform) {
    Mesh mesh;
    const auto quad = MeshFactory::Quad();
    // Quarter turn about y: the quad's -z normal becomes -x.
    mesh.Append(*quad, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 1, 0}), true);
    for (const MeshVertex& v : mesh.Vertices()) {
        EXPECT_NEAR(v.normal.x, -1.0f, 1e-5f);
        EXPECT_NEAR(v.normal.z, 0.0f, 1e-5f);
    }
    const unsigned before = mesh.Version();
    // Passing false adds the geometry to the submesh already there, so the count below stays at
    // one while the version still moves.
    mesh.Append(*quad, glm::mat4(1.0f), false);
    EXPECT_GT(mesh.Version(), before);
    EXPECT_EQ(mesh.SubMeshCount(), 1);
}

TEST(MeshFactoryTest, RecalculatedNormalsOfABoxPointOutward) {
    auto box = MeshFactory::Box(glm::vec3(2.0f));
    std::vector<MeshVertex> vertices = box->Vertices();
    // Cleared so that a recalculation that did nothing would fail the length check.
    for (MeshVertex& v : vertices) v.normal = glm::vec3(0.0f);
    Mesh mesh(vertices, box->Indices());
    mesh.RecalculateNormals();
    for (const MeshVertex& v : mesh.Vertices()) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
    }
}

}  // namespace
}  // namespace engine
