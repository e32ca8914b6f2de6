// Draws the demo scene in a real window (under Xvfb in CI) and checks the saved picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderTextureSource.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

struct Rgb {
    float r, g, b;
};

// Bitmap rows count from the top while the tests count y from the bottom, so the row is flipped:
// in a picture 720 high, y = 0 reads row 719. Nothing here clamps, so callers keep their points
// inside the picture.
Rgb At(const Bitmap& image, int x, int yFromBottom) {
    const Color c = image.Get(x, image.Height() - 1 - yFromBottom).ToColor();
    return {c.r, c.g, c.b};
}

// Mean colour of a square around (x, y), y counted from the bottom like screen points.
Rgb Mean(const Bitmap& image, int x, int y, int radius) {
    Rgb sum{0, 0, 0};
    int n = 0;
    // The square is 2 * radius + 1 pixels wide: radius 6 averages 169 pixels, radius 0 reads just
    // one. The radius must not be negative, or n stays 0 and the mean divides by it.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const Rgb c = At(image, x + dx, y + dy);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++n;
        }
    }
    return {sum.r / n, sum.g / n, sum.b / n};
}

// Each channel is compared on its own and alpha is ignored, so one channel that is off cannot be
// made up for by the other two.
bool Near(const Rgb& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

std::string OutputPath(const std::string& name) {
    // The variable lets a run keep its pictures in a chosen folder; unset, they go to the system's
    // temporary folder. The folder is not created here, and a picture of the same name from an
    // earlier shot is written again under the same path.
    const char* dir = std::getenv("REDLINE_SCREENSHOT_DIR");
    const std::filesystem::path base = dir ? dir : std::filesystem::temp_directory_path();
    return (base / name).string();
}

class RenderSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.vsync = false;
        Open(settings);
    }

    // The window, the world with its UI and renderer, and the demo scene.
    void Open(const WindowSettings& settings) {
        std::string error;
        window_ = Window::Open(settings, &error);
        if (!window_) GTEST_SKIP() << "no window: " << error;
        world_ = std::make_unique<World>();
        input_ = &world_->AddSubsystem<Input>();
        // As in the game: the UI owns Dear ImGui and goes before the renderer, which draws it.
        ui_ = &world_->AddSubsystem<UiSystem>(*world_);
        renderer_ = &world_->AddSubsystem<Renderer>(*window_);
        scene_ = DemoScene::Build(*world_);
    }

    void TearDown() override {
        // The world goes first because its renderer was given the window by reference and must not
        // outlive it.
        world_.reset();
        window_.reset();
    }

    // Polls input and then ticks by a fixed 1/60 s, so what is on screen depends on the number of
    // frames and not on the speed of the machine: 30 frames are half a simulated second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window_->PollEvents(*input_);
            world_->Tick(1.0f / 60.0f);
        }
    }

    // The request only names the file; the picture is made by the frame run after it, so each
    // screenshot also moves the world on by one frame. On failure the test is marked as failed and
    // an empty Bitmap comes back, which is why callers assert that it is not empty before they
    // sample it.
    Bitmap Screenshot(const std::string& name) {
        const std::string path = OutputPath(name);
        renderer_->RequestScreenshot(path);
        Frames(1);
        // Success is an optional that holds an empty string. No value at all fails this check just
        // as an error message does, so a screenshot that was never attempted cannot pass for a
        // good one.
        EXPECT_EQ(renderer_->LastScreenshotError(), std::optional<std::string>(std::string()));
        std::string error;
        std::optional<Bitmap> image = Png::Load(path, &error);
        EXPECT_TRUE(image.has_value()) << error;
        return image ? *image : Bitmap();
    }

    // Declared before world_, so that even plain member destruction, which runs in reverse order,
    // takes the world down before the window.
    std::unique_ptr<Window> window_;
    std::unique_ptr<World> world_;
    // Borrowed from world_, like the two below: none of them may be used once world_ has been
    // reset.
    Input* input_ = nullptr;
    UiSystem* ui_ = nullptr;
    Renderer* renderer_ = nullptr;
    DemoScene scene_;
};

TEST_F(RenderSmokeTest, DemoSceneShowsSkyRoadAndCar) {
    Frames(30);
    const Bitmap image = Screenshot("redline-demo.png");
    ASSERT_FALSE(image.Empty());
    ASSERT_EQ(image.Width(), window_->DrawableSize().x);
    ASSERT_EQ(image.Height(), window_->DrawableSize().y);
    const int w = image.Width();
    const int h = image.Height();

    // Sky near the top: bluish, between the zenith and horizon colours.
    const Rgb sky = Mean(image, w / 2, h - 20, 6);
    EXPECT_GT(sky.b, sky.r + 0.15f) << "sky " << sky.r << "," << sky.g << "," << sky.b;
    EXPECT_GT(sky.b, 0.6f);

    // Road between the car and the bottom edge: a neutral mid grey.
    const Rgb road = Mean(image, w / 2 - w / 8, h / 6, 6);
    EXPECT_LT(std::abs(road.r - road.b), 0.08f) << "road " << road.r << "," << road.g << "," << road.b;
    EXPECT_GT(road.g, 0.12f);
    EXPECT_LT(road.g, 0.6f);

    // The car where the camera projects it.
    const Camera* camera = Camera::Main(*world_);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 body =
        camera->WorldToScreenPoint(scene_.car->transform().Position() + glm::vec3(0.0f, 0.55f, -1.0f));
    const Rgb car = Mean(image, static_cast<int>(body.x), static_cast<int>(body.y), 2);
    EXPECT_GT(car.r, 0.45f) << "car " << car.r << "," << car.g << "," << car.b;
    EXPECT_LT(car.g, 0.25f);
    EXPECT_LT(car.b, 0.25f);
}

TEST_F(RenderSmokeTest, RecolouringTheSharedPaintRecoloursTheCarOnScreen) {
    scene_.carPaint->SetColor({0.1f, 0.3f, 0.95f, 1.0f});
    Frames(3);
    const Bitmap image = Screenshot("redline-demo-blue.png");
    ASSERT_FALSE(image.Empty());
    const Camera* camera = Camera::Main(*world_);
    const glm::vec3 body =
        camera->WorldToScreenPoint(scene_.car->transform().Position() + glm::vec3(0.0f, 0.55f, -1.0f));
    const Rgb car = Mean(image, static_cast<int>(body.x), static_cast<int>(body.y), 2);
    EXPECT_GT(car.b, car.r + 0.3f) << "car " << car.r << "," << car.g << "," << car.b;
}

TEST_F(RenderSmokeTest, ObjectsAppearWhereTheCameraProjectsThem) {
    // Markers of distinct colours to the right of, left of and above the road ahead.
    struct Marker {
        glm::vec3 position;
        Color color;
    };
    const Marker markers[] = {
        {{3.0f, 0.5f, 8.0f}, {0.1f, 0.9f, 0.2f, 1.0f}},
        {{-3.0f, 0.5f, 8.0f}, {0.95f, 0.85f, 0.1f, 1.0f}},
        {{0.0f, 4.0f, 12.0f}, {0.8f, 0.2f, 0.9f, 1.0f}},
    };
    for (const Marker& m : markers) {
        GameObject* o = world_->CreateObject("Marker");
        o->transform().SetPosition(m.position);
        // Unlit, so that the pixels can be compared with the material's own colour without working
        // out sun and shadow.
        o->AddComponent<MeshRenderer>(MeshFactory::Box(glm::vec3(1.0f)), Material::Create(ShaderKind::Unlit, m.color));
    }
    Frames(2);
    const Bitmap image = Screenshot("redline-markers.png");
    ASSERT_FALSE(image.Empty());
    const Camera* camera = Camera::Main(*world_);
    for (const Marker& m : markers) {
        const glm::vec3 p = camera->WorldToScreenPoint(m.position);
        // A point behind a camera can still divide out to a position on screen, so the depth is
        // checked before x and y are trusted to pick a pixel.
        ASSERT_GT(p.z, 0.0f);
        const Rgb c = Mean(image, static_cast<int>(p.x), static_cast<int>(p.y), 1);
        // Fog tints unlit colours a little; they stay recognisable.
        EXPECT_TRUE(Near(c, m.color, 0.2f)) << "at " << p.x << "," << p.y << ": " << c.r << "," << c.g << "," << c.b;
    }
    // +x of the world is on the right of the screen.
    EXPECT_GT(camera->WorldToScreenPoint(markers[0].position).x, image.Width() / 2.0f);
    EXPECT_LT(camera->WorldToScreenPoint(markers[1].position).x, image.Width() / 2.0f);
}

// Scenery meshes and painted signs let their CPU copies go once uploaded. They must keep
// drawing from the GPU's copy frame after frame, and an outline, made only for meshes that
// are outlined, must still show around its box.
TEST_F(RenderSmokeTest, MeshesAndPicturesKeptOnlyOnTheGpuKeepDrawingAndOutlinesStillShow) {
    auto mesh = MeshFactory::Box(glm::vec3(1.0f));
    mesh->ReleaseAfterUpload();
    const int vertices = mesh->VertexCount();
    const int triangles = mesh->TriangleCount();
    const BoundingBox bounds = mesh->Bounds();
    auto picture = TextureFactory::Solid({0.1f, 0.35f, 0.95f, 1.0f});
    picture->ReleaseAfterUpload();
    auto blue = Material::Create(ShaderKind::Unlit);
    blue->SetMainTexture(picture);
    GameObject* sign = world_->CreateObject("Sign");
    sign->transform().SetPosition({2.5f, 1.0f, 8.0f});
    sign->AddComponent<MeshRenderer>(mesh, blue);

    auto outlined = Material::Create(ShaderKind::Unlit, {0.95f, 0.9f, 0.1f, 1.0f});
    outlined->SetFloat(Material::kOutline, 0.3f);
    outlined->SetColor(Material::kOutlineColor, {0.0f, 0.0f, 0.0f, 1.0f});
    GameObject* box = world_->CreateObject("Outlined");
    box->transform().SetPosition({-2.5f, 1.0f, 8.0f});
    box->AddComponent<MeshRenderer>(MeshFactory::Box(glm::vec3(1.0f)), outlined);

    Frames(2);
    EXPECT_TRUE(mesh->CpuCopyReleased());
    EXPECT_TRUE(mesh->Vertices().empty());
    EXPECT_EQ(mesh->VertexCount(), vertices);
    EXPECT_EQ(mesh->TriangleCount(), triangles);
    EXPECT_EQ(mesh->Bounds().min, bounds.min);
    EXPECT_TRUE(picture->PixelsReleased());
    EXPECT_TRUE(picture->Pixels().Empty());
    EXPECT_EQ(picture->Size(), glm::ivec2(1, 1));

    const Camera* camera = Camera::Main(*world_);
    for (int shot = 0; shot < 2; ++shot) {
        Frames(3);
        const Bitmap image = Screenshot("redline-gpu-only.png");
        ASSERT_FALSE(image.Empty());
        const glm::vec3 s = camera->WorldToScreenPoint(sign->transform().Position());
        const Rgb c = Mean(image, static_cast<int>(s.x), static_cast<int>(s.y), 1);
        EXPECT_TRUE(Near(c, {0.1f, 0.35f, 0.95f, 1.0f}, 0.2f))
            << "shot " << shot << ": " << c.r << "," << c.g << "," << c.b;
        // Halfway between the box's right edge on screen and its hull's, pushed out along the
        // corners' averaged normals: the outline's black.
        float boxRight = -1e9f;
        float hullRight = -1e9f;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            const glm::vec3 p = box->transform().Position() + 0.5f * sign;
            boxRight = std::max(boxRight, camera->WorldToScreenPoint(p).x);
            hullRight = std::max(hullRight, camera->WorldToScreenPoint(p + 0.3f * glm::normalize(sign)).x);
        }
        ASSERT_GT(hullRight - boxRight, 4.0f);
        const float y = camera->WorldToScreenPoint(box->transform().Position()).y;
        const Rgb e = Mean(image, static_cast<int>(0.5f * (boxRight + hullRight)), static_cast<int>(y), 0);
        EXPECT_LT(e.r + e.g + e.b, 0.3f) << "shot " << shot << ": " << e.r << "," << e.g << "," << e.b;
    }
}

// Where a ray from `origin` through `through` first meets the box around `centre`.
glm::vec3 FirstHitOnBox(const glm::vec3& origin, const glm::vec3& through, const glm::vec3& centre, float half) {
    const glm::vec3 dir = glm::normalize(through - origin);
    // Starting at 0 keeps the hit from falling behind the origin; from inside the box the origin
    // itself comes back.
    float enter = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float t1 = (centre[axis] - half - origin[axis]) / dir[axis];
        const float t2 = (centre[axis] + half - origin[axis]) / dir[axis];
        // Each axis gives the distances to a pair of parallel faces, and the ray is inside the box
        // only once it has passed the nearer face on all three axes, hence the largest of the
        // smaller ones. From the origin to a box centred at z = 22 with half 1, that is 21. There
        // is no test for a miss, so `through` must be a point in the box.
        enter = std::max(enter, std::min(t1, t2));
    }
    return origin + dir * enter;
}

TEST_F(RenderSmokeTest, EachFogModeHidesAnUnlitBoxAsTheSceneSettingsSay) {
    // Settings that hide the box by clearly different amounts, so modes mixed up show.
    struct Case {
        const char* name;
        bool fog;
        FogMode mode;
        float density, start, end;
    };
    const Case cases[] = {
        {"off", false, FogMode::Linear, 0.0f, 0.0f, 0.0f},
        {"linear", true, FogMode::Linear, 0.0f, 5.0f, 45.0f},
        {"exponential", true, FogMode::Exponential, 0.05f, 0.0f, 0.0f},
        {"exponential squared", true, FogMode::ExponentialSquared, 0.035f, 0.0f, 0.0f},
    };
    const glm::vec3 centre{2.0f, 1.0f, 22.0f};
    const Color paint{0.1f, 0.85f, 0.2f, 1.0f};
    GameObject* box = world_->CreateObject("Box");
    box->transform().SetPosition(centre);
    box->AddComponent<MeshRenderer>(MeshFactory::Box(glm::vec3(2.0f)), Material::Create(ShaderKind::Unlit, paint));
    scene_.smoke->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    RenderSettings& rs = RenderSettings::Of(*world_);
    rs.fogColor = {0.9f, 0.3f, 0.8f, 1.0f};
    for (const Case& c : cases) {
        rs.fog = c.fog;
        rs.fogMode = c.mode;
        rs.fogDensity = c.density;
        rs.fogStartDistance = c.start;
        rs.fogEndDistance = c.end;
        Frames(1);
        const Bitmap image = Screenshot(std::string("redline-fog-") + c.name + ".png");
        ASSERT_FALSE(image.Empty());
        const Camera* camera = Camera::Main(*world_);
        const glm::vec3 eye = camera->transform().Position();
        const glm::vec3 p = camera->WorldToScreenPoint(centre);
        const float amount = rs.FogAmount(glm::length(FirstHitOnBox(eye, centre, centre, 1.0f) - eye));
        const Color expected{paint.r + (rs.fogColor.r - paint.r) * amount, paint.g + (rs.fogColor.g - paint.g) * amount,
                             paint.b + (rs.fogColor.b - paint.b) * amount, 1.0f};
        const Rgb seen = Mean(image, static_cast<int>(p.x), static_cast<int>(p.y), 1);
        EXPECT_TRUE(Near(seen, expected, 0.025f))
            << c.name << ": fog " << amount << ", seen " << seen.r << "," << seen.g << "," << seen.b << ", expected "
            << expected.r << "," << expected.g << "," << expected.b;
    }
}

TEST_F(RenderSmokeTest, MotionBlurOfAStillSceneKeepsThePicture) {
    // Moving smoke would make the frames differ, and the comparison relies on them being alike.
    scene_.smoke->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    Frames(2);
    const Bitmap sharp = Screenshot("redline-sharp.png");
    ASSERT_FALSE(sharp.Empty());
    Camera::Main(*world_)->motionBlur = true;
    // Several frames with the blur on, so that it has earlier frames to blend before the picture
    // is taken.
    Frames(6);
    const Bitmap blurred = Screenshot("redline-blurred.png");
    ASSERT_FALSE(blurred.Empty());
    ASSERT_EQ(sharp.Width(), blurred.Width());
    // Every frame is the same, so blending them must give the same frame back, not a
    // darkened, shifted or flipped one.
    double difference = 0.0;
    for (size_t i = 0; i < sharp.Bytes().size(); ++i) {
        difference += std::abs(int{sharp.Bytes()[i]} - int{blurred.Bytes()[i]});
    }
    // An average of less than 2 steps out of 255 per byte leaves room for rounding in the blend
    // but not for a change to the whole picture.
    EXPECT_LT(difference / static_cast<double>(sharp.Bytes().size()), 2.0);
}

// A panel over the sky: a title, a picture from a renderer texture, a half-full slider
// and a button with a label.
struct Panel {
    GameObject* title;
    GameObject* picture;
    GameObject* bar;
    GameObject* button;
};

// Makes a child of `parent` with its RectTransform already added, so callers can fetch it again
// with GetComponent. Positions and sizes are in canvas units, not pixels.
GameObject* Rect(World& world, const char* name, GameObject* parent, glm::vec2 centre, glm::vec2 size) {
    GameObject* o = world.CreateObject(name, &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return o;
}

Text* Label(GameObject* o, const char* text, float size) {
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->alignment = TextAnchor::MiddleCenter;
    // Plain white on purpose: the tests find letters by counting pixels that pass White().
    t->color = Color::white;
    return t;
}

// Parents are made before their children, as Rect() needs the parent's transform. Only the objects
// that tests look up come back in Panel; the tests get their pixel positions from Bounds(), so the
// layout can change without new coordinates there.
Panel BuildPanel(World& world) {
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* back = Rect(world, "Panel", canvas, {0.0f, 520.0f}, {920.0f, 560.0f});
    auto* backImage = back->AddComponent<Image>();
    backImage->shape = Image::Shape::RoundedRectangle;
    backImage->cornerRadius = 36.0f;
    // Slightly see-through: 0.88 of the navy leaves blue at about 0.14, and a sky behind it can
    // add at most 0.12. That is why PanelColoured() accepts a range and not one exact colour.
    backImage->color = {0.07f, 0.09f, 0.16f, 0.88f};

    Panel p;
    p.title = Rect(world, "Title", back, {0.0f, 170.0f}, {820.0f, 150.0f});
    Label(p.title, "REDLINE", 110.0f);

    p.picture = Rect(world, "Flag", back, {-260.0f, -80.0f}, {220.0f, 220.0f});
    p.picture->AddComponent<Image>()->texture =
        std::make_shared<RenderTextureSource>(TextureFactory::Checkered(64, 4, Color::white, Color::black));

    p.bar = Rect(world, "Bar", back, {140.0f, -20.0f}, {440.0f, 44.0f});
    p.bar->AddComponent<Image>()->color = {0.25f, 0.27f, 0.33f, 1.0f};
    GameObject* fill = Rect(world, "Fill", p.bar, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The zero size passed to Rect() is not what counts: stretching ties the fill to the bar, and
    // the slider then sets how much of it is covered.
    fill->GetComponent<RectTransform>()->Stretch();
    fill->AddComponent<Image>()->color = {1.0f, 0.55f, 0.1f, 1.0f};
    auto* slider = p.bar->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    // Set after fillRect, so the slider already knows which rectangle shows the value.
    slider->SetValue(0.5f);

    p.button = Rect(world, "Play", back, {140.0f, -160.0f}, {440.0f, 110.0f});
    auto* buttonImage = p.button->AddComponent<Image>();
    buttonImage->shape = Image::Shape::RoundedRectangle;
    buttonImage->cornerRadius = 24.0f;
    buttonImage->color = {0.16f, 0.72f, 0.32f, 1.0f};
    p.button->AddComponent<Button>();
    GameObject* caption = Rect(world, "Caption", p.button, {0.0f, 0.0f}, {0.0f, 0.0f});
    caption->GetComponent<RectTransform>()->Stretch();
    Label(caption, "PLAY", 64.0f);
    return p;
}

struct ScreenRect {
    int x0, y0, x1, y1;  // window pixels, y up
};

ScreenRect Bounds(GameObject* o) {
    // Corners 0 and 2 lie diagonally opposite, bottom left and top right, which is enough for an
    // upright rectangle. The casts drop fractions, so an edge can be off by a pixel.
    const auto c = o->GetComponent<RectTransform>()->GetWorldCorners();
    return {static_cast<int>(c[0].x), static_cast<int>(c[0].y), static_cast<int>(c[2].x), static_cast<int>(c[2].y)};
}

// Share of the pixels in `r` that pass `test`.
template <class Test>
float Share(const Bitmap& image, const ScreenRect& r, Test test) {
    int hits = 0;
    int all = 0;
    // Leaves out a pixel on every side, where rounding and smoothed edges mix in the surroundings:
    // a rectangle 40 wide is counted over 38 columns.
    for (int y = r.y0 + 1; y < r.y1 - 1; ++y) {
        for (int x = r.x0 + 1; x < r.x1 - 1; ++x) {
            hits += test(At(image, x, y)) ? 1 : 0;
            ++all;
        }
    }
    // A rectangle with nothing inside gives 0, so a check for a minimum share fails instead of
    // dividing by zero.
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

// All three channels must be high, so the half-covered pixels at the edges of letters are not
// counted as white.
bool White(const Rgb& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
// The panel's navy over the sky.
bool PanelColoured(const Rgb& c) { return c.b > c.r && c.r < 0.3f && c.g < 0.3f && c.b < 0.4f; }

// The title: white letters on the dark panel, neither missing nor a solid block.
void ExpectTitleLettersOnThePanel(const Bitmap& image, const Panel& panel) {
    const ScreenRect title = Bounds(panel.title);
    const float letters = Share(image, title, White);
    EXPECT_GT(letters, 0.08f);
    EXPECT_LT(letters, 0.6f);
    // No pixel can pass both White() and PanelColoured(), so this share is separate from the
    // letters: it shows that the dark panel is visible between and around them.
    EXPECT_GT(Share(image, title, PanelColoured), 0.3f);
}

TEST_F(RenderSmokeTest, UserInterfaceDrawsOverTheScene) {
    const Panel panel = BuildPanel(*world_);
    // Run before Bounds() is asked for anything, so the corners read below belong to a layout that
    // has been drawn.
    Frames(3);
    const Bitmap image = Screenshot("redline-demo-ui.png");
    ASSERT_FALSE(image.Empty());

    ExpectTitleLettersOnThePanel(image, panel);

    // The renderer texture shows through the image: both checker colours.
    const ScreenRect flag = Bounds(panel.picture);
    // Each colour should cover about half; 0.35 leaves room for blended edges between squares. The
    // panel itself cannot pass for black, as its blue is above the 0.08 limit.
    EXPECT_GT(Share(image, flag, White), 0.35f);
    EXPECT_GT(Share(image, flag, [](const Rgb& c) { return c.r < 0.08f && c.g < 0.08f && c.b < 0.08f; }), 0.35f);

    // The slider is filled halfway.
    const ScreenRect bar = Bounds(panel.bar);
    const int midY = (bar.y0 + bar.y1) / 2;
    // A quarter and three quarters along lie well clear of the boundary in the middle: for a bar
    // from 100 to 300 the samples are at 150 and 250, and the fill ends at 200.
    const Rgb filled = At(image, bar.x0 + (bar.x1 - bar.x0) / 4, midY);
    const Rgb empty = At(image, bar.x0 + 3 * (bar.x1 - bar.x0) / 4, midY);
    EXPECT_TRUE(Near(filled, {1.0f, 0.55f, 0.1f, 1.0f}, 0.08f)) << filled.r << "," << filled.g << "," << filled.b;
    EXPECT_TRUE(Near(empty, {0.25f, 0.27f, 0.33f, 1.0f}, 0.08f)) << empty.r << "," << empty.g << "," << empty.b;

    // The button's label sits on its green face.
    const ScreenRect button = Bounds(panel.button);
    // The limit on red keeps the white caption out of the green share; the caption is counted by
    // the next check.
    EXPECT_GT(Share(image, button, [](const Rgb& c) { return c.g > 0.6f && c.r < 0.3f; }), 0.4f);
    EXPECT_GT(Share(image, button, White), 0.03f);
}

// A scene drawn at half the window's size is scaled up to fill it, while the interface is
// drawn at the window's own resolution: the button and its label come out pixel for pixel as
// at full scale, and the scene still shows the car where the camera projects it.
TEST_F(RenderSmokeTest, AtHalfScaleTheSceneFillsTheWindowAndTheInterfaceStaysSharp) {
    const Panel panel = BuildPanel(*world_);
    renderer_->Settings().renderScale = 1.0f;
    Frames(3);
    const Bitmap full = Screenshot("redline-scale-full.png");
    renderer_->Settings().renderScale = 0.5f;
    Frames(3);
    const Bitmap half = Screenshot("redline-scale-half.png");
    ASSERT_FALSE(full.Empty());
    ASSERT_FALSE(half.Empty());
    EXPECT_FLOAT_EQ(renderer_->Stats().renderScale, 0.5f);
    ASSERT_EQ(half.Width(), window_->DrawableSize().x);
    ASSERT_EQ(half.Height(), window_->DrawableSize().y);

    // The button is opaque: nothing of the scene behind it shows, so any difference is the
    // interface itself drawn at a lower resolution.
    const ScreenRect button = Bounds(panel.button);
    int differing = 0;
    for (int y = button.y0 + 1; y < button.y1 - 1; ++y) {
        for (int x = button.x0 + 1; x < button.x1 - 1; ++x) {
            const Rgb a = At(full, x, y);
            const Rgb b = At(half, x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.02f) ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels of the button changed with the scene's scale";
    ExpectTitleLettersOnThePanel(half, panel);

    // The scene reaches every edge of the window (it is not drawn into a corner of it).
    const int w = half.Width();
    const int h = half.Height();
    const Rgb sky = Mean(half, w - 8, h - 20, 4);
    EXPECT_GT(sky.b, sky.r + 0.15f) << "sky " << sky.r << "," << sky.g << "," << sky.b;
    const Camera* camera = Camera::Main(*world_);
    const glm::vec3 body =
        camera->WorldToScreenPoint(scene_.car->transform().Position() + glm::vec3(0.0f, 0.55f, -1.0f));
    const Rgb car = Mean(half, static_cast<int>(body.x), static_cast<int>(body.y), 2);
    EXPECT_GT(car.r, 0.45f) << "car " << car.r << "," << car.g << "," << car.b;
    EXPECT_LT(car.g, 0.25f);
}

// A window wider than the game's shapes: scene and interface are drawn in the centred
// portrait view, read from its own corner, and the bars beside it stay black.
TEST_F(RenderSmokeTest, ALandscapeWindowIsLetterboxedToTheCentredPortraitView) {
    world_.reset();
    window_.reset();
    WindowSettings settings;
    settings.vsync = false;
    settings.width = 1000;
    settings.height = 700;
    Open(settings);
    ASSERT_NE(window_, nullptr) << "a window opened a moment ago";
    // At full scale the frame goes straight into the window's view, the path that must read
    // it from the view's corner.
    renderer_->Settings().renderScale = 1.0f;
    const Panel panel = BuildPanel(*world_);
    Frames(30);
    const Bitmap image = Screenshot("redline-letterbox.png");
    ASSERT_FALSE(image.Empty());
    const ViewRect view = window_->DrawableView();
    ASSERT_LT(view.size.x, image.Width()) << "a landscape window leaves bars at the sides";
    const int h = image.Height();
    const auto black = [](const Rgb& c) { return c.r < 0.02f && c.g < 0.02f && c.b < 0.02f; };
    EXPECT_GT(Share(image, {0, 0, view.offset.x - 2, h}, black), 0.99f) << "left bar";
    EXPECT_GT(Share(image, {view.offset.x + view.size.x + 2, 0, image.Width(), h}, black), 0.99f) << "right bar";

    // The scene fills the view: sky at the top of its middle and at its right edge, road below.
    const int middle = view.offset.x + view.size.x / 2;
    for (const int x : {middle, view.offset.x + view.size.x - 10}) {
        const Rgb sky = Mean(image, x, h - 20, 6);
        EXPECT_GT(sky.b, sky.r + 0.15f) << "sky at " << x << ": " << sky.r << "," << sky.g << "," << sky.b;
    }
    const Rgb road = Mean(image, middle - view.size.x / 8, h / 6, 6);
    EXPECT_LT(std::abs(road.r - road.b), 0.08f) << "road " << road.r << "," << road.g << "," << road.b;
    EXPECT_GT(road.g, 0.12f);
    // The car where the camera projects it inside the view.
    const glm::vec3 body =
        Camera::Main(*world_)->WorldToScreenPoint(scene_.car->transform().Position() + glm::vec3(0.0f, 0.55f, -1.0f));
    const Rgb car = Mean(image, view.offset.x + static_cast<int>(body.x), view.offset.y + static_cast<int>(body.y), 2);
    EXPECT_GT(car.r, 0.45f) << "car " << car.r << "," << car.g << "," << car.b;
    EXPECT_LT(car.g, 0.25f);

    // The interface measures from the view's corner, and is drawn there.
    ScreenRect button = Bounds(panel.button);
    button = {button.x0 + view.offset.x, button.y0 + view.offset.y, button.x1 + view.offset.x,
              button.y1 + view.offset.y};
    EXPECT_GT(Share(image, button, [](const Rgb& c) { return c.g > 0.6f && c.r < 0.3f; }), 0.4f);

    // And the view is the very picture a window of its own size shows.
    world_.reset();
    window_.reset();
    settings.width = view.size.x;
    settings.height = view.size.y;
    Open(settings);
    ASSERT_NE(window_, nullptr);
    renderer_->Settings().renderScale = 1.0f;
    BuildPanel(*world_);
    Frames(30);
    const Bitmap alone = Screenshot("redline-letterbox-reference.png");
    ASSERT_EQ(alone.Width(), view.size.x);
    int points = 0;
    int differing = 0;
    for (int y = 4; y < view.size.y - 4; y += 8) {
        for (int x = 4; x < view.size.x - 4; x += 8) {
            const Rgb a = At(alone, x, y);
            const Rgb b = At(image, view.offset.x + x, view.offset.y + y);
            ++points;
            if (std::abs(a.r - b.r) > 0.15f || std::abs(a.g - b.g) > 0.15f || std::abs(a.b - b.b) > 0.15f) ++differing;
        }
    }
    EXPECT_LT(differing, points / 50) << differing << " of " << points << " points differ";
}

// The launch screen has no camera: the interface alone is drawn straight into the window, on
// black. Its font atlas lives on the GPU from the first frame on, so the CPU copy is let go.
TEST_F(RenderSmokeTest, WithoutACameraTheUserInterfaceAloneDrawsOnBlack) {
    scene_.camera->SetActive(false);
    const Panel panel = BuildPanel(*world_);
    Frames(2);
    const Bitmap image = Screenshot("redline-ui-only.png");
    ASSERT_FALSE(image.Empty());

    // Works without the sky too: over black the panel only gets darker, and its blue still exceeds
    // its red.
    ExpectTitleLettersOnThePanel(image, panel);
    const ScreenRect button = Bounds(panel.button);
    EXPECT_GT(Share(image, button, [](const Rgb& c) { return c.g > 0.6f && c.r < 0.3f; }), 0.4f);
    // A patch in the bottom left corner, away from the panel. Share() counts 38 by 38 of its
    // pixels, so at most 14 of 1444 may be anything but black.
    const ScreenRect corner{0, 0, 40, 40};
    EXPECT_GT(Share(image, corner, [](const Rgb& c) { return c.r < 0.02f && c.g < 0.02f && c.b < 0.02f; }), 0.99f);

    const ImFontAtlas& atlas = UiFonts::Of(*world_).Atlas();
    // A texture id shows that the atlas reached the GPU; the two null pointers show that neither
    // form of its pixels is still held in memory.
    EXPECT_NE(atlas.TexID, nullptr);
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
    EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
}

// SDL has one event queue, so a second window would take the first one's events; once the
// first is closed a new one opens.
TEST_F(RenderSmokeTest, OneWindowAtATimeAndItIsTheScreen) {
    EXPECT_EQ(Device::ScreenSize(window_.get()), window_->Size());
    std::string error;
    // The refusal has to come back as null with a message, leaving the first window open.
    EXPECT_EQ(Window::Open({}, &error), nullptr);
    EXPECT_EQ(error, "a window is already open");
    // Same order as in TearDown(). From here on input_, ui_, renderer_ and scene_ refer to a world
    // that is gone; TearDown() then finds no world and only closes the new window.
    world_.reset();
    window_.reset();
    WindowSettings settings;
    settings.vsync = false;
    window_ = Window::Open(settings, &error);
    EXPECT_NE(window_, nullptr) << error;
}

}  // namespace
}  // namespace engine
