#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/CarBody.h"
#include "game/vehicle/CarContent.h"

namespace game {
namespace {

engine::MeshRenderer* RendererOf(engine::GameObject* o) {
    return o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
}

engine::GameObject* ChildNamed(engine::GameObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform().Children()) {
        if (child->gameObject().Name() == name) return &child->gameObject();
    }
    return nullptr;
}

TEST(CarMeshesTest, EveryCarDrawsItsPaintFirstAndLeavesASubmeshForTheBossSkin) {
    engine::World world;
    for (size_t i = 0; i < CarContent::Cars().size(); ++i) {
        SCOPED_TRACE(i);
        const CarBody::Parts parts = CarBody::Build(world, "Car", CarContent::Cars()[i]);
        engine::MeshRenderer* body = RendererOf(parts.body);
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->SharedMaterial(), nullptr);
        EXPECT_EQ(body->SharedMaterial()->color(), CarContent::Cars()[i].look.bodyColor);
        // The spawner appends the boss material after the body's own two; only a third
        // submesh makes it show.
        EXPECT_EQ(body->Materials().size(), 2u);
        EXPECT_EQ(body->GetMesh()->SubMeshCount(), 3);
        for (const engine::SubMesh& s : body->GetMesh()->SubMeshes()) EXPECT_GT(s.indexCount, 0u);
    }
}

TEST(CarMeshesTest, ReloadingACarSharesItsMeshesButNotItsPaint) {
    engine::World world;
    const CarBody::Parts first = CarBody::Build(world, "Car", CarContent::Cars()[3]);
    const CarBody::Parts second = CarBody::Build(world, "Car", CarContent::Cars()[3]);
    const CarBody::Parts other = CarBody::Build(world, "Car", CarContent::Cars()[4]);
    EXPECT_EQ(RendererOf(first.body)->GetMesh(), RendererOf(second.body)->GetMesh());
    EXPECT_EQ(RendererOf(ChildNamed(*first.body, "Cabin"))->GetMesh(),
              RendererOf(ChildNamed(*second.body, "Cabin"))->GetMesh());
    EXPECT_EQ(RendererOf(first.wheels[0].mesh)->GetMesh(), RendererOf(second.wheels[3].mesh)->GetMesh());
    EXPECT_NE(RendererOf(first.body)->GetMesh(), RendererOf(other.body)->GetMesh());
    // Tinting one car in the shop must not repaint its twin on the grid.
    EXPECT_NE(RendererOf(first.body)->SharedMaterial(), RendererOf(second.body)->SharedMaterial());
}

TEST(CarMeshesTest, ShapesFollowTheLook) {
    engine::World world;
    for (size_t i = 0; i < CarContent::Cars().size(); ++i) {
        SCOPED_TRACE(i);
        const CarSettings& car = CarContent::Cars()[i];
        const CarBody::Parts parts = CarBody::Build(world, "Car", car);

        // The wheel spins about its own origin: centred on the axle, as round as the tyre.
        const engine::BoundingBox wheel = RendererOf(parts.wheels[0].mesh)->GetMesh()->Bounds();
        EXPECT_NEAR(glm::length(wheel.Center()), 0.0f, 1e-4f);
        EXPECT_NEAR(wheel.Size().y, 2.0f * car.wheelRadius, 1e-3f);
        EXPECT_NEAR(wheel.Size().z, 2.0f * car.wheelRadius, 1e-3f);
        EXPECT_LT(wheel.Size().x, car.wheelRadius);

        // A wedge: the nose ahead of the front axle sits lower than the deck behind the rear one.
        const engine::Mesh& body = *RendererOf(parts.body)->GetMesh();
        const engine::SubMesh& paint = body.SubMeshes()[0];
        float nose = -1e9f;
        float tail = -1e9f;
        for (uint32_t k = paint.indexStart; k < paint.indexStart + paint.indexCount; ++k) {
            const glm::vec3 p = body.Vertices()[body.Indices()[k]].position;
            if (p.z > car.wheelBase * 0.5f + car.wheelRadius) nose = std::max(nose, p.y);
            if (p.z < -car.wheelBase * 0.5f - car.wheelRadius) tail = std::max(tail, p.y);
        }
        EXPECT_LT(nose, tail);
        // The drawn car stays about the size of its collision box and cabin, wing aside.
        const engine::BoundingBox bounds = body.Bounds();
        EXPECT_LE(bounds.Size().z, car.look.bodySize.z + 0.1f);
        const float above = std::max(car.look.cabinSize.y, car.look.tailRise + car.look.spoilerHeight) + 0.05f;
        EXPECT_LE(bounds.max.y, car.look.bodySize.y * 0.5f + above);
    }
}

}  // namespace
}  // namespace game
