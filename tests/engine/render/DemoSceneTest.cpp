#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// The same scene code runs headless: nothing is drawn, but the scene is complete and
// its effects simulate.
TEST(DemoSceneTest, BuildsAndSimulatesWithoutARenderer) {
    World world;
    const DemoScene scene = DemoScene::Build(world);
    ASSERT_NE(scene.car, nullptr);
    ASSERT_NE(scene.camera, nullptr);
    EXPECT_EQ(RenderSettings::Of(world).skybox->Kind(), ShaderKind::Sky);
    EXPECT_TRUE(RenderSettings::Of(world).fog);
    EXPECT_GE(scene.car->GetComponentsInChildren<MeshRenderer>().size(), 5u);
    world.RunFrames(60);
    EXPECT_GT(scene.smoke->ParticleCount(), 0);
    EXPECT_EQ(scene.carPaint->color(), DemoScene::kCarColor);
}

}  // namespace
}  // namespace engine
