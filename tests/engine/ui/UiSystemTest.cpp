/*
 * Drives the UI system through whole frames and checks what it leaves in ImGui's draw list: vertex
 * counts, extents, colours and textures. The tests build objects on a canvas, run a frame, then
 * read the list, so a change shows up only after the next frame. The Drawing fixture turns drawing
 * on and counts vertices. WorldSpaceCanvas adds a camera and a label placed in the 3D scene, and
 * compares the drawn box with the camera's own projection. The rest cover the draw switch, the
 * ownership of ImGui contexts and the F1 overlay.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <imgui.h>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

class Drawing : public UiFixture {
protected:
    GameObject* canvas = MakeCanvas();

    // Drawing starts switched off where there is no renderer backend, so without this call the
    // draw list tests would have nothing to read.
    Drawing() { ui.SetDrawEnabled(true); }

    // Runs a whole frame before counting, so changes made since the last call are included. The
    // list stays filled afterwards, and callers read it directly without another frame.
    int Vertices() {
        Frame();
        return ui.DrawList()->VtxBuffer.Size;
    }
};

TEST(DrawSwitch, OffWithoutARendererBackendUntilAsked) {
    World headless;
    headless.AddSubsystem<Input>();
    UiSystem& ui = headless.AddSubsystem<UiSystem>(headless);
    EXPECT_FALSE(ui.DrawEnabled());
    ui.SetDrawEnabled(true);
    EXPECT_TRUE(ui.DrawEnabled());
    ui.SetDrawEnabled(false);
    headless.Tick(1.0f / 60.0f);
    EXPECT_FALSE(ui.DrawEnabled());
}

// A world that draws makes its own context and leaves it current; a headless world going away
// must not destroy it (nor any other world's).
TEST(DrawSwitch, AHeadlessWorldLeavesAnotherWorldsContextAlone) {
    World drawing;
    drawing.AddSubsystem<Input>();
    UiSystem& drawingUi = drawing.AddSubsystem<UiSystem>(drawing);
    drawingUi.SetDrawEnabled(true);
    drawing.Tick(1.0f / 60.0f);
    // Stops here on null: the comparisons below would also pass if neither world had a context.
    ASSERT_NE(drawingUi.Context(), nullptr);
    {
        // The inner scope destroys the headless world at its closing brace, so the last
        // expectation checks its teardown and the one inside checks its tick.
        World headless;
        headless.AddSubsystem<Input>();
        UiSystem& headlessUi = headless.AddSubsystem<UiSystem>(headless);
        headless.Tick(1.0f / 60.0f);
        EXPECT_EQ(headlessUi.Context(), nullptr);
        EXPECT_EQ(ImGui::GetCurrentContext(), drawingUi.Context());
    }
    EXPECT_EQ(ImGui::GetCurrentContext(), drawingUi.Context());
}

TEST_F(Drawing, TextAndImageBuildVertices) {
    EXPECT_EQ(Vertices(), 0) << "an empty canvas";
    MakeRect("panel", canvas, {0, 0}, {400, 200});
    const int image = Vertices();
    EXPECT_GE(image, 4);

    GameObject* label = MakeRect("label", canvas, {0, 300}, {600, 100}, false);
    label->AddComponent<Text>("HELLO");
    const int withText = Vertices();
    // HELLO has five letters of one quad each, so at least 20 vertices must come on top of the
    // image's.
    EXPECT_GE(withText - image, 5 * 4) << "four corners per letter";

    // Disabling the canvas component alone must silence both children, though they stay active
    // themselves.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Vertices(), 0);
}

// An outlined text draws a dark copy of every letter pushed out all round, under the letter.
TEST_F(Drawing, AnOutlinedTextHasADarkRimAroundEveryLetter) {
    GameObject* label = MakeRect("label", canvas, {0, 0}, {600, 100}, false);
    auto* text = label->AddComponent<Text>("HI");
    // Measures the list left by the latest Vertices() call, so it must run after that call and
    // before the next frame. The bounds start inside out, which lets the first vertex replace
    // both; an empty list would leave them that way.
    const auto box = [this] {
        ImVec2 lo(1e9f, 1e9f);
        ImVec2 hi(-1e9f, -1e9f);
        for (const ImDrawVert& v : ui.DrawList()->VtxBuffer) {
            lo = ImVec2(std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y));
            hi = ImVec2(std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y));
        }
        return std::pair{lo, hi};
    };
    const int plain = Vertices();
    const auto [plainLo, plainHi] = box();
    text->outlineWidth = 6.0f;
    EXPECT_EQ(Vertices(), plain * 9) << "eight rim copies and the letters";
    const auto [lo, hi] = box();
    // ImGui's y grows downwards, so the rim is measured at the left and the bottom edge; each must
    // move out by the outline width of 6.
    EXPECT_NEAR(plainLo.x - lo.x, 6.0f, 0.5f);
    EXPECT_NEAR(hi.y - plainHi.y, 6.0f, 0.5f);
    // The first vertices are the rim's, dark; the last the letters', white.
    const ImU32 rim = ui.DrawList()->VtxBuffer[0].col;
    const ImU32 letter = ui.DrawList()->VtxBuffer.back().col;
    // Only the low byte is compared, which is red in ImGui's default packing: under 32 for the
    // rim, the full 255 for the letter.
    EXPECT_LT(rim & 0xFFu, 0x20u);
    EXPECT_EQ(letter & 0xFFu, 0xFFu);
}

TEST_F(Drawing, VerticesLandWhereTheRectangleIsInImGuiCoordinates) {
    // At this window size one canvas unit is half a pixel, so the 200 x 100 box must come out as
    // 100 x 50.
    input.SetScreenSize(540, 960);
    GameObject* box = MakeRect("box", canvas, {0, 0}, {200, 100});
    auto* rt = box->GetComponent<RectTransform>();
    // Rectangles count y upwards, so (0, 1) is the top left corner. With anchors and pivot there,
    // position zero puts the box at ImGui's origin.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->anchoredPosition = {0, 0};
    Frame();
    ImVec2 lo(1e9f, 1e9f);
    ImVec2 hi(-1e9f, -1e9f);
    for (const ImDrawVert& v : ui.DrawList()->VtxBuffer) {
        lo = ImVec2(std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y));
        hi = ImVec2(std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y));
    }
    // Top left corner of the window, 100 x 50 pixels, give or take the anti-aliasing fringe.
    EXPECT_NEAR(lo.x, 0.0f, 1.0f);
    EXPECT_NEAR(lo.y, 0.0f, 1.0f);
    EXPECT_NEAR(hi.x, 100.0f, 1.0f);
    EXPECT_NEAR(hi.y, 50.0f, 1.0f);
}

TEST_F(Drawing, RadialFillDrawsLessThanTheWholeDial) {
    GameObject* dial = MakeRect("dial", canvas, {0, 0}, {600, 600});
    auto* image = dial->GetComponent<Image>();
    image->shape = Image::Shape::Circle;
    const int full = Vertices();
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillAmount = 0.25f;
    const int quarter = Vertices();
    // A quarter dial should need about a quarter of the vertices. The limits of a half and an
    // eighth leave room for the extra ones at the centre and the cut edges.
    EXPECT_LT(quarter, full / 2);
    EXPECT_GT(quarter, full / 8);
}

// Stands in for a GPU texture: it ignores the device argument and hands out one fixed id, which
// the test looks for in the draw commands.
class FakeTexture : public UiTextureSource {
public:
    void* TextureId(TextureGpu*) const override { return reinterpret_cast<void*>(0x5eed); }
    glm::ivec2 PixelSize() const override { return {64, 64}; }
};

TEST_F(Drawing, TexturedImagesDrawWithTheirOwnTexture) {
    GameObject* pic = MakeRect("pic", canvas, {0, 0}, {128, 128});
    pic->GetComponent<Image>()->texture = std::make_shared<FakeTexture>();
    Frame();
    bool found = false;
    // ImGui starts a new command when the texture changes, so the picture has one to itself.
    // ElemCount counts indices, and one quad is two triangles, hence 6.
    for (const ImDrawCmd& cmd : ui.DrawList()->CmdBuffer)
        found = found || (cmd.TextureId == reinterpret_cast<void*>(0x5eed) && cmd.ElemCount == 6);
    EXPECT_TRUE(found);
}

TEST_F(Drawing, IconsDrawFromTheFontAtlas) {
    GameObject* icon = MakeRect("icon", canvas, {0, 0}, {128, 128});
    auto* image = icon->GetComponent<Image>();
    EXPECT_FALSE(image->SetIcon("no-such-icon"));
    ASSERT_TRUE(image->SetIcon("trophy"));
    EXPECT_EQ(image->iconCodepoint, 0xf091u);
    // An icon is a single glyph, so it replaces the image's shape with one quad.
    EXPECT_EQ(Vertices(), 4);
}

TEST_F(Drawing, SliderStretchesItsFillWithTheValue) {
    GameObject* bar = MakeRect("bar", canvas, {0, 0}, {1000, 40}, false);
    GameObject* fill = MakeRect("fill", bar, {0, 0}, {0, 0});
    fill->GetComponent<RectTransform>()->Stretch();
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->maxValue = 4;
    slider->SetValue(1);
    // Value 1 of 4 fills a quarter of the 1000 wide bar. Below, 9 is clamped to 4 and fills it
    // all.
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->Size().x, 250.0f, 1e-3f);
    slider->SetValue(9);
    EXPECT_EQ(slider->Value(), 4.0f);
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->Size().x, 1000.0f, 1e-3f);
    // A tap in the middle would set 2 if the slider took input, so an unchanged 4 shows it was
    // ignored.
    Tap(ScreenCentre(bar));
    EXPECT_EQ(slider->Value(), 4.0f) << "a progress bar ignores taps";
    slider->interactable = true;
    // The tap lands at 500 - 250 = 250 of 1000, a quarter of the way along, which is value 1 of 4.
    Tap(ScreenCentre(bar) - glm::vec2(250, 0));
    EXPECT_NEAR(slider->Value(), 1.0f, 0.01f);
}

// A label over something in the 3D view: a world-space canvas follows its object on screen,
// shrinks with distance and is not drawn from behind the camera.
class WorldSpaceCanvas : public Drawing {
protected:
    // The camera looks along +z. The label measures 200 x 100 units at 100 units per metre, so it
    // is 2 m x 1 m in the world. A canvas draws nothing by itself; the stretched plate is what
    // appears and what a raycast hits.
    WorldSpaceCanvas() {
        input.SetScreenSize(540, 960);
        GameObject* eye = world.CreateObject("Eye");
        eye->transform().LookAt({0, 0, 1});
        camera = eye->AddComponent<Camera>();
        camera->isMain = true;
        label = world.CreateObject("Label");
        auto* rect = label->AddComponent<RectTransform>();
        rect->sizeDelta = {200, 100};
        auto* c = label->AddComponent<Canvas>();
        c->renderMode = Canvas::RenderMode::WorldSpace;
        c->unitsPerMetre = 100.0f;
        plate = world.CreateObject("Plate", &label->transform());
        plate->AddComponent<RectTransform>()->Stretch();
        plate->AddComponent<Image>();
    }

    // The drawn box in window pixels (y up), or nothing drawn.
    std::optional<std::pair<glm::vec2, glm::vec2>> Drawn() {
        if (Vertices() == 0) return std::nullopt;
        glm::vec2 lo(1e9f);
        glm::vec2 hi(-1e9f);
        for (const ImDrawVert& v : ui.DrawList()->VtxBuffer) {
            // Flips ImGui's downward y so the box can be compared with WorldToScreenPoint. The 960
            // must match the height set in the constructor.
            const glm::vec2 p{v.pos.x, 960.0f - v.pos.y};
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return std::pair{lo, hi};
    }

    Camera* camera = nullptr;
    GameObject* label = nullptr;
    GameObject* plate = nullptr;
};

TEST_F(WorldSpaceCanvas, FollowsItsObjectAndShrinksWithDistance) {
    canvas->SetActive(false);
    label->transform().SetPosition({0, 0, 10});
    const auto near = Drawn();
    ASSERT_TRUE(near.has_value());
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR((near->first.x + near->second.x) * 0.5f, centre.x, 1.5f);
    EXPECT_NEAR((near->first.y + near->second.y) * 0.5f, centre.y, 1.5f);
    // Two metres across at ten metres: what the camera shows of a 2 m wide object there.
    const float twoMetres = camera->WorldToScreenPoint({1, 0, 10}).x - camera->WorldToScreenPoint({-1, 0, 10}).x;
    EXPECT_NEAR(near->second.x - near->first.x, twoMetres, 2.0f);
    EXPECT_EQ(ui.Raycast(glm::vec2(centre)), plate);

    label->transform().SetPosition({3, 1, 20});
    const auto far = Drawn();
    ASSERT_TRUE(far.has_value());
    // Twice the distance, 20 m against 10 m, must halve the width on screen.
    EXPECT_NEAR(far->second.x - far->first.x, twoMetres * 0.5f, 2.0f);
    EXPECT_GT(far->first.x, centre.x) << "it moved right with its object";

    // A second label nearer on the same line of sight covers the first, whatever their ages.
    GameObject* nearer = world.CreateObject("Nearer");
    nearer->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    nearer->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    GameObject* nearPlate = world.CreateObject("NearPlate", &nearer->transform());
    nearPlate->AddComponent<RectTransform>()->Stretch();
    nearPlate->AddComponent<Image>();
    nearer->transform().SetPosition({0, 0, 8});
    label->transform().SetPosition({0, 0, 10});
    Frame();
    EXPECT_EQ(ui.Raycast(glm::vec2(centre)), nearPlate);
    // Now 12 m against the label's 10 m. The younger canvas loses the ray, so distance decides and
    // not the order of creation.
    nearer->transform().SetPosition({0, 0, 12});
    Frame();
    EXPECT_EQ(ui.Raycast(glm::vec2(centre)), plate);
    // At 12 m this label is still in view and would put vertices in the list, spoiling the empty
    // checks that follow.
    world.Destroy(nearer);

    label->transform().SetPosition({0, 0, -5});
    EXPECT_FALSE(Drawn().has_value()) << "drawn from behind the camera";
    // Back in front of the camera, so that only the disabled camera can explain an empty list.
    label->transform().SetPosition({0, 0, 10});
    camera->SetEnabled(false);
    EXPECT_FALSE(Drawn().has_value()) << "drawn without a camera";
}

class Overlay : public UiFixture {};

TEST_F(Overlay, F1TogglesItAndSectionsDrawInsideIt) {
    ui.SetDrawEnabled(true);
    int drawn = 0;
    ui.AddOverlaySection("Tuning", [&] {
        ++drawn;
        ImGui::Text("coefficientOfSpeed 1.0");
    });
    Frame();
    // While the overlay is hidden, the section's callback is not run at all.
    EXPECT_EQ(drawn, 0);
    input.KeyDown(Key::F1);
    Frame();
    EXPECT_TRUE(ui.OverlayVisible());
    EXPECT_EQ(drawn, 1);
    Frame();  // an auto-sized window shows from its second frame, once it knows its size
    EXPECT_EQ(drawn, 2);
    // GetDrawData() reads whichever context is current, so the next two lines mean something only
    // if that is this UI's.
    ASSERT_EQ(ImGui::GetCurrentContext(), ui.Context());
    EXPECT_GE(ImGui::GetDrawData()->CmdListsCount, 1) << "the overlay window";
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
    // The key goes up first so that the second KeyDown is a new press.
    input.KeyUp(Key::F1);
    input.KeyDown(Key::F1);
    Frame();
    EXPECT_FALSE(ui.OverlayVisible());
    EXPECT_EQ(drawn, 2);
}

TEST_F(Overlay, FrameTimeIsSmoothed) {
    // 200 equal frames give the average time to settle near 0.033 s before the stall.
    for (int i = 0; i < 200; ++i) world.Tick(1.0f / 30.0f);
    EXPECT_NEAR(ui.SmoothedFrameSeconds(), 1.0f / 30.0f, 1e-4f);
    world.Tick(1.0f);
    EXPECT_LT(ui.SmoothedFrameSeconds(), 0.2f) << "one stall does not swamp the reading";
}

}  // namespace
}  // namespace engine::test
