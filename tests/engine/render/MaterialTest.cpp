/*
 * Checks that renderers share a material rather than copy it, that properties are found by name
 * with fallbacks, and that changes move a version number. It also checks how a renderer picks a
 * material per submesh and works out its world bounds. Several tests create the renderers first
 * and change the material or transform afterwards, so a value captured at creation would fail
 * them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"

namespace engine {
namespace {

TEST(MaterialTest, RecolouringASharedMaterialRecoloursEveryRenderer) {
    World world;
    auto paint = Material::Create(ShaderKind::Lit, Color::red);
    auto mesh = MeshFactory::Box();
    auto* a = world.CreateObject("A")->AddComponent<MeshRenderer>(mesh, paint);
    auto* b = world.CreateObject("B")->AddComponent<MeshRenderer>(mesh, paint);
    // Copying the Material itself, not the shared_ptr, cuts this renderer off from later changes
    // to paint.
    auto* own = world.CreateObject("C")->AddComponent<MeshRenderer>(mesh, std::make_shared<Material>(*paint));

    paint->SetColor(Color::blue);
    EXPECT_EQ(a->MaterialFor(0)->color(), Color::blue);
    EXPECT_EQ(b->MaterialFor(0)->color(), Color::blue);
    // A copy is its own material.
    EXPECT_EQ(own->MaterialFor(0)->color(), Color::red);
}

TEST(MaterialTest, RetexturingTheSharedRoadMaterialReachesEveryPiece) {
    World world;
    auto road = Material::Create();
    std::vector<MeshRenderer*> pieces;
    for (int i = 0; i < 4; ++i) {
        // Each piece gets its own mesh, so the material is the one asset they have in common.
        pieces.push_back(world.CreateObject("Road")->AddComponent<MeshRenderer>(MeshFactory::Plane({8, 20}), road));
    }
    const auto texture = TextureFactory::Checkered(16, 2);
    road->SetTexture(Material::kMainTex, texture);
    for (MeshRenderer* r : pieces) EXPECT_EQ(r->SharedMaterial()->mainTexture(), texture);
}

TEST(MaterialTest, PropertiesByNameWithDefaults) {
    Material m;
    EXPECT_EQ(m.color(), Color::white);
    EXPECT_EQ(m.GetColor("_Tint"), Color::white);
    EXPECT_FLOAT_EQ(m.GetFloat(Material::kOutline), 0.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing", 2.5f), 2.5f);
    EXPECT_EQ(m.mainTexture(), nullptr);
    // The reads above must not have created entries: a fallback is returned, not stored.
    EXPECT_FALSE(m.HasProperty(Material::kOutline));

    m.SetFloat(Material::kOutline, 0.03f);
    // Setting a name again replaces the earlier value.
    m.SetFloat(Material::kOutline, 0.05f);
    EXPECT_FLOAT_EQ(m.GetFloat(Material::kOutline), 0.05f);
    EXPECT_TRUE(m.HasProperty(Material::kOutline));

    m.SetTextureScale(Material::kMainTex, {1.0f, 50.0f});
    EXPECT_EQ(m.GetTextureScale(Material::kMainTex), glm::vec2(1.0f, 50.0f));
    EXPECT_EQ(m.GetTextureOffset(Material::kMainTex), glm::vec2(0.0f));
    // Scaling alone does not invent a texture.
    EXPECT_EQ(m.mainTexture(), nullptr);
}

TEST(MaterialTest, EveryChangeMovesTheVersion) {
    Material m;
    unsigned last = m.Version();
    // Compares with the version seen at the previous call, then remembers the current one, so each
    // call covers just the changes made in between. Any difference counts; the size of the step
    // does not matter.
    auto changed = [&] {
        const bool moved = m.Version() != last;
        last = m.Version();
        return moved;
    };
    m.SetColor(Color::green);
    EXPECT_TRUE(changed());
    m.SetFloat(Material::kGlossiness, 0.5f);
    EXPECT_TRUE(changed());
    m.SetMainTexture(TextureFactory::Solid(Color::red));
    EXPECT_TRUE(changed());
    m.SetBlend(BlendMode::Additive);
    EXPECT_TRUE(changed());
    (void)m.GetColor(Material::kColor);
    // A read must leave the version alone, or a caller watching it would see a change after every
    // lookup.
    EXPECT_FALSE(changed());
}

TEST(MaterialTest, SkyMaterialCarriesItsGradient) {
    // The arguments run top, horizon, bottom, exponent; three different colours make a swapped
    // pair show up.
    const auto sky = Material::Sky(Color::blue, Color::white, Color::gray, 2.0f);
    EXPECT_EQ(sky->Kind(), ShaderKind::Sky);
    EXPECT_EQ(sky->GetColor(Material::kTopColor), Color::blue);
    EXPECT_EQ(sky->GetColor(Material::kHorizonColor), Color::white);
    EXPECT_EQ(sky->GetColor(Material::kBottomColor), Color::gray);
    EXPECT_FLOAT_EQ(sky->GetFloat(Material::kExponent), 2.0f);
}

TEST(MeshRendererTest, ExtraSubMeshesUseTheLastMaterial) {
    World world;
    auto paint = Material::Create(ShaderKind::Lit, Color::red);
    auto rubber = Material::Create(ShaderKind::Lit, Color::black);
    auto* r = world.CreateObject("Car")->AddComponent<MeshRenderer>(
        MeshFactory::Box(), std::vector<std::shared_ptr<Material>>{paint, rubber});
    EXPECT_EQ(r->MaterialFor(0), paint.get());
    EXPECT_EQ(r->MaterialFor(1), rubber.get());
    // With two materials the last index is 1, so index 5 falls back to rubber.
    EXPECT_EQ(r->MaterialFor(5), rubber.get());
    // An empty list has no last material to fall back on, so the lookups give null instead of
    // reading past the end.
    r->SetMaterials({});
    EXPECT_EQ(r->MaterialFor(0), nullptr);
    EXPECT_EQ(r->SharedMaterial(), nullptr);
}

TEST(MeshRendererTest, WorldBoundsFollowTheTransform) {
    World world;
    GameObject* o = world.CreateObject("Box");
    auto* r = o->AddComponent<MeshRenderer>(MeshFactory::Box({2.0f, 2.0f, 2.0f}), Material::Create());
    o->transform().SetPosition({10.0f, 0.0f, 5.0f});
    o->transform().SetLocalScale({1.0f, 3.0f, 1.0f});
    // The box reaches 1 from its centre on each axis: x runs from 10 - 1 to 10 + 1, and the scale
    // of 3 lifts the top from y = 1 to y = 3.
    const BoundingBox b = r->WorldBounds();
    EXPECT_NEAR(b.min.x, 9.0f, 1e-5f);
    EXPECT_NEAR(b.max.x, 11.0f, 1e-5f);
    EXPECT_NEAR(b.max.y, 3.0f, 1e-5f);
    EXPECT_NEAR(b.Center().z, 5.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
