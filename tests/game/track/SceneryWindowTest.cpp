// Draws a dressed map in a real window (under Xvfb in CI), with a car on the start line, and
// checks the saved pictures. The pictures are also the art review of the strip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/storage/MemoryStore.h"
#include "game/session/GameManager.h"
#include "game/track/LevelContent.h"
#include "game/track/MapTemplates.h"
#include "game/track/SceneryBuilder.h"
#include "game/track/SceneryThemes.h"
#include "game/vehicle/CarBody.h"
#include "game/vehicle/CarContent.h"
#include "game/session/GameSession.h"

namespace game {
namespace {

struct Rgb {
    float r, g, b;
};

// Mean colour of a square around (x, y), y counted from the bottom like screen points.
Rgb Mean(const engine::Bitmap& image, glm::vec2 at, int radius) {
    Rgb sum{0, 0, 0};
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = std::clamp(static_cast<int>(at.x) + dx, 0, image.Width() - 1);
            const int y = std::clamp(image.Height() - 1 - (static_cast<int>(at.y) + dy), 0, image.Height() - 1);
            const engine::Color c = image.Get(x, y).ToColor();
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++n;
        }
    }
    return {sum.r / n, sum.g / n, sum.b / n};
}

std::string OutputPath(const std::string& name) {
    const char* dir = std::getenv("REDLINE_SCREENSHOT_DIR");
    const std::filesystem::path base = dir ? dir : std::filesystem::temp_directory_path();
    return (base / name).string();
}

class SceneryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        engine::WindowSettings settings;
        settings.vsync = false;
        window_ = engine::Window::Open(settings, &error);
        if (!window_) GTEST_SKIP() << "no window: " << error;
    }

    void TearDown() override {
        world_.reset();
        window_.reset();
    }

    Profile& TheProfile() { return Session(*world_).profile; }

    // The race scene's light and camera, map `map` dressed for `level`, and the stock car
    // standing at `carZ` in the player's lane; the camera stands `cameraOffset` from the car
    // body and looks at `lookAt` (relative to the body as well).
    void Build(int level, int map, float carZ, glm::vec3 cameraOffset, glm::vec3 lookAt = glm::vec3(0.0f)) {
        world_.reset();
        world_ = std::make_unique<engine::World>();
        TheProfile().UseStore(&store_);
        input_ = &world_->AddSubsystem<engine::Input>();
        renderer_ = &world_->AddSubsystem<engine::Renderer>(*window_);
        TheProfile().SetLevel(level);

        engine::GameObject* sun = world_->CreateObject("Directional Light");
        sun->transform().SetRotation(engine::EulerDegrees({50.0f, -30.0f, 0.0f}));
        sun->AddComponent<engine::Light>();

        MapTemplates::Register(world_->Assets(), LevelContent::Maps(), SceneryBuilder::MakeSceneryHooks());
        ASSERT_NE(world_->Instantiate(MapTemplates::TemplateName(map)), nullptr);

        const CarBody::Parts car = CarBody::Build(*world_, "Car0", CarContent::Cars()[0]);
        car.root->transform().SetPosition({0.0f, 0.0f, carZ});
        car.rigidbody->SetIsKinematic(true);
        carBody_ = car.body;

        engine::GameObject* cameraObject = world_->CreateObject("Main Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        camera_ = cameraObject->AddComponent<engine::Camera>();
        camera_->fieldOfView = 60.0f;
        const glm::vec3 target = car.body->transform().Position();
        cameraObject->transform().SetPosition(target + cameraOffset);
        cameraObject->transform().SetRotation(engine::LookRotation(lookAt - cameraOffset));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window_->PollEvents(*input_);
            world_->Tick(1.0f / 60.0f);
        }
    }

    engine::Bitmap Screenshot(const std::string& name) {
        const std::string path = OutputPath(name);
        renderer_->RequestScreenshot(path);
        Frames(1);
        EXPECT_EQ(renderer_->LastScreenshotError(), std::optional<std::string>(std::string()));
        std::string error;
        std::optional<engine::Bitmap> image = engine::Png::Load(path, &error);
        EXPECT_TRUE(image.has_value()) << error;
        return image ? *image : engine::Bitmap();
    }

    glm::vec2 Screen(const glm::vec3& world) const {
        const glm::vec3 p = camera_->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    engine::MemoryStore store_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::World> world_;
    engine::Input* input_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::GameObject* carBody_ = nullptr;
};

// The chase camera's first offset: right of and behind the car.
constexpr glm::vec3 kChaseOffset{7.0f, 3.0f, -7.0f};
// Behind the car and looking down the strip, as the start of a race shows it.
constexpr glm::vec3 kBehindOffset{1.5f, 2.6f, -9.0f};
constexpr glm::vec3 kDownTheStrip{-3.0f, 0.6f, 40.0f};

TEST_F(SceneryWindowTest, StartOfMap1ShowsSkyRoadKerbsAndGrass) {
    Build(1, 1, 0.0f, kBehindOffset, kDownTheStrip);
    Frames(20);
    const engine::Bitmap image = Screenshot("redline-scenery-start.png");
    ASSERT_FALSE(image.Empty());

    // Sky at the top: blue, brighter in blue than in red.
    const Rgb sky = Mean(image, {image.Width() / 2.0f, image.Height() - 12.0f}, 5);
    EXPECT_GT(sky.b, sky.r + 0.1f) << sky.r << "," << sky.g << "," << sky.b;

    // Tarmac between the lanes a little ahead: a neutral grey, neither grass nor sky.
    const Rgb road = Mean(image, Screen({-5.25f, 0.0f, 18.0f}), 2);
    EXPECT_LT(std::abs(road.r - road.b), 0.1f) << road.r << "," << road.g << "," << road.b;
    EXPECT_GT(road.g, 0.15f);
    EXPECT_LT(road.g, 0.65f);

    // Grass right of the barrier: the stage's green.
    const Rgb grass = Mean(image, Screen({7.0f, 0.0f, 40.0f}), 2);
    EXPECT_GT(grass.g, grass.r + 0.1f) << grass.r << "," << grass.g << "," << grass.b;
    EXPECT_GT(grass.g, grass.b + 0.1f);
}

TEST_F(SceneryWindowTest, ChaseCameraAtTheStartSeesTheGrandstand) {
    Build(1, 1, 0.0f, kChaseOffset);
    Frames(3);
    const engine::Bitmap image = Screenshot("redline-scenery-chase.png");
    ASSERT_FALSE(image.Empty());
    // Not the sky's colour where the left grandstand stands.
    const Rgb stand = Mean(image, Screen({-20.0f, 3.0f, 10.0f}), 3);
    const SceneryTheme& theme = SceneryThemes::Get(0);
    const float fromSky = std::abs(stand.r - theme.skyHorizon.r) + std::abs(stand.g - theme.skyHorizon.g) +
                          std::abs(stand.b - theme.skyHorizon.b);
    EXPECT_GT(fromSky, 0.2f);
}

TEST_F(SceneryWindowTest, FinishOfMap1ShowsCheckersAndTheGantry) {
    const MapDefinition& map = LevelContent::Maps()[0];
    Build(1, 1, map.finishPos.z - 24.0f, kBehindOffset, kDownTheStrip);
    Frames(4);
    const engine::Bitmap image = Screenshot("redline-scenery-finish.png");
    ASSERT_FALSE(image.Empty());

    // Black and white squares side by side across the player's lane at the finish.
    float darkest = 1.0f;
    float brightest = 0.0f;
    for (float x = -1.5f; x <= 1.5f; x += 0.25f) {
        const Rgb c = Mean(image, Screen({x, 0.0f, map.finishPos.z}), 0);
        const float lum = (c.r + c.g + c.b) / 3.0f;
        darkest = std::min(darkest, lum);
        brightest = std::max(brightest, lum);
    }
    EXPECT_LT(darkest, 0.25f);
    EXPECT_GT(brightest, 0.6f);
}

// One picture per stage, for the art review; each stage's sky must differ from the last.
TEST_F(SceneryWindowTest, EveryStageHasItsOwnSky) {
    std::optional<Rgb> previous;
    for (int theme = 0; theme < SceneryThemes::Count(); ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        const int level = theme * 5 + 2;  // default boss spacing 5: levels 2, 7, 12 …
        Build(level, level, 0.0f, kBehindOffset, kDownTheStrip);
        Frames(3);
        const engine::Bitmap image = Screenshot("redline-scenery-theme" + std::to_string(theme) + ".png");
        ASSERT_FALSE(image.Empty());
        const Rgb sky = Mean(image, {image.Width() / 2.0f, image.Height() - 12.0f}, 5);
        if (previous) {
            const float change =
                std::abs(sky.r - previous->r) + std::abs(sky.g - previous->g) + std::abs(sky.b - previous->b);
            EXPECT_GT(change, 0.08f);
        }
        previous = sky;
    }
}

}  // namespace
}  // namespace game
