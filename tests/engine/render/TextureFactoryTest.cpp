#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/TextureGpu.h"

namespace engine {
namespace {

float Luma(Color32 c) { return (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) / 255.0f; }

TEST(TextureFactoryTest, AsphaltIsGreyWithWhiteLaneMarks) {
    const auto road = TextureFactory::Asphalt(128);
    const Bitmap& p = road->Pixels();
    // Away from the paint: dark neutral grey with a little grain.
    float lo = 1.0f;
    float hi = 0.0f;
    for (int y = 0; y < 128; ++y) {
        const Color32 c = p.Get(32, y);
        lo = std::min(lo, Luma(c));
        hi = std::max(hi, Luma(c));
        EXPECT_LT(std::abs(int{c.r} - int{c.b}), 20);
    }
    EXPECT_GT(lo, 0.15f);
    EXPECT_LT(hi, 0.45f);
    EXPECT_GT(hi - lo, 0.01f);
    // Edge lines run the whole length.
    for (int y = 0; y < 128; y += 16) EXPECT_GT(Luma(p.Get(6, y)), 0.75f) << y;
    // The centre line is dashed: painted in the middle of the repeat, bare at its ends.
    EXPECT_GT(Luma(p.Get(64, 64)), 0.75f);
    EXPECT_LT(Luma(p.Get(64, 2)), 0.45f);
}

TEST(TextureFactoryTest, AsphaltTilesWithoutASeam) {
    const auto road = TextureFactory::Asphalt(128, AsphaltStyle{.lanes = 1, .edgeLines = false});
    const Bitmap& p = road->Pixels();
    // Neighbours across the wrap differ no more than neighbours inside the picture.
    float across = 0.0f;
    float inside = 0.0f;
    for (int y = 0; y < 128; ++y) {
        across += std::abs(Luma(p.Get(127, y)) - Luma(p.Get(0, y)));
        inside += std::abs(Luma(p.Get(63, y)) - Luma(p.Get(64, y)));
    }
    EXPECT_LT(across, inside * 2.0f + 0.5f);
}

TEST(TextureFactoryTest, CheckeredAlternatesCells) {
    const auto flag = TextureFactory::Checkered(64, 8, Color::white, Color::black);
    const Bitmap& p = flag->Pixels();
    EXPECT_EQ(p.Get(0, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(p.Get(8, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(p.Get(8, 8), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(p.Get(63, 0), (Color32{0, 0, 0, 255}));
}

TEST(TextureFactoryTest, SoftDotFadesToNothingAtItsRim) {
    const auto dot = TextureFactory::SoftDot(32);
    const Bitmap& p = dot->Pixels();
    EXPECT_GT(p.Get(16, 16).a, 240);
    EXPECT_EQ(p.Get(0, 0).a, 0);
    EXPECT_LE(p.Get(16, 0).a, 2);
    EXPECT_GT(p.Get(16, 8).a, p.Get(16, 3).a);
    EXPECT_EQ(dot->Wrap(), TextureWrap::Clamp);
}

TEST(TextureFactoryTest, GradientRunsFromTopToBottom) {
    const auto g = TextureFactory::Gradient(2, 11, Color::white, Color::black);
    EXPECT_EQ(g->Pixels().Get(0, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(g->Pixels().Get(1, 10), (Color32{0, 0, 0, 255}));
    EXPECT_NEAR(g->Pixels().Get(0, 5).r, 128, 1);
}

TEST(TextureTest, HasNoGlTextureWithoutARenderer) {
    const auto t = TextureFactory::Solid(Color::red);
    EXPECT_EQ(t->GlId(nullptr), 0u);
    const unsigned before = t->Version();
    t->EditPixels().Set(0, 0, {0, 255, 0, 255});
    EXPECT_GT(t->Version(), before);
}

struct CountingGpu : TextureGpu {
    unsigned Upload(const Texture&, unsigned existing) override {
        ++uploads;
        return existing ? existing : ++nextId;
    }
    void Release(unsigned id) override { released.push_back(id); }
    int uploads = 0;
    std::vector<unsigned> released;
    unsigned nextId = 0;
};

// Uploads through a stand-in backend: first use uploads, edits re-upload, a texture last
// uploaded by another backend uploads afresh, and only the backend holding the name gets it back.
TEST(TextureTest, UploadsLazilyAndAgainAfterEdits) {
    CountingGpu gpu;
    CountingGpu next;
    next.nextId = 100;
    {
        const auto t = TextureFactory::Solid(Color::red);
        EXPECT_EQ(gpu.uploads, 0);
        const unsigned id = t->GlId(&gpu);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(t->GlId(&gpu), id);
        EXPECT_EQ(gpu.uploads, 1);
        (void)t->EditPixels();
        EXPECT_EQ(t->GlId(&gpu), id);
        EXPECT_EQ(gpu.uploads, 2);

        EXPECT_EQ(t->GlId(&next), 101u);
        EXPECT_EQ(next.uploads, 1);
    }
    EXPECT_TRUE(gpu.released.empty());
    EXPECT_EQ(next.released, std::vector<unsigned>{101u});
}

// A renderer closed before the textures it uploaded: they must not hand names back to it,
// and the next renderer gets a fresh upload.
TEST(TextureTest, OutlivesTheRendererThatUploadedIt) {
    const auto t = TextureFactory::Solid(Color::red);
    {
        CountingGpu gone;
        EXPECT_NE(t->GlId(&gone), 0u);
    }
    CountingGpu later;
    later.nextId = 7;
    EXPECT_EQ(t->GlId(&later), 8u);
    EXPECT_EQ(later.uploads, 1);
}

}  // namespace
}  // namespace engine
