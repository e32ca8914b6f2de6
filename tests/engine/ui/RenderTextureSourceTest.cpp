/*
 * Checks that a render texture's size can be read without a graphics device, while its id stays
 * null and an image using it adds no vertices.
 */
#include "engine/ui/RenderTextureSource.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Texture.h"

namespace engine::test {
namespace {

class RendererTextures : public UiFixture {};

TEST_F(RendererTextures, WithoutARendererTheyHaveNoIdAndDrawNothing) {
    ui.SetDrawEnabled(true);
    GameObject* canvas = MakeCanvas();
    GameObject* pic = MakeRect("pic", canvas, {0, 0}, {128, 128});
    auto source = std::make_shared<RenderTextureSource>(std::make_shared<Texture>(Bitmap(4, 2)));
    EXPECT_EQ(source->PixelSize(), glm::ivec2(4, 2));
    // With drawing on, this null id is what leaves the vertex buffer empty.
    EXPECT_EQ(source->TextureId(nullptr), nullptr);
    pic->GetComponent<Image>()->texture = source;
    Frame();
    EXPECT_EQ(ui.DrawList()->VtxBuffer.Size, 0);
}

}  // namespace
}  // namespace engine::test
