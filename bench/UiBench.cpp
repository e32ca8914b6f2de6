// Hit testing and draw-list building of a busy canvas: 100 widgets (panels, rounded buttons
// with labels, icons, progress bars, a radial dial) as the pre-race screen and the HUD have.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

struct Scene {
    World world;
    Input& input = world.AddSubsystem<Input>();
    UiSystem& ui = world.AddSubsystem<UiSystem>(world);
    int widgets = 0;

    GameObject* Add(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        GameObject* o = world.CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        ++widgets;
        return o;
    }

    Scene() {
        input.SetScreenSize(540, 1170);
        ui.SetDrawEnabled(true);
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->referenceResolution = {1242, 2688};
        Random::InitState(7);
        for (int i = 0; i < 10; ++i) {
            // A panel holding a button with a label, an icon and a progress bar.
            const glm::vec2 at{Random::Range(-400.0f, 400.0f), Random::Range(-1100.0f, 1100.0f)};
            GameObject* panel = Add("panel", canvas, at, {420, 240});
            panel->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
            GameObject* button = Add("button", panel, {0, 40}, {360, 100});
            auto* face = button->AddComponent<Image>();
            face->shape = Image::Shape::RoundedRectangle;
            face->cornerRadius = 30;
            button->AddComponent<Button>();
            GameObject* label = Add("label", button, {0, 0}, {340, 90});
            auto* text =
                label->AddComponent<Text>("<b>UPGRADE</b> <color=#ffd000>" + std::to_string(500 * i) + "</color>");
            text->fontSize = 44;
            text->alignment = TextAnchor::MiddleCenter;
            GameObject* icon = Add("icon", panel, {-160, -70}, {60, 60});
            icon->AddComponent<Image>()->SetIcon("coin");
            GameObject* bar = Add("bar", panel, {40, -70}, {260, 30});
            bar->AddComponent<Image>()->color = Color(1, 1, 1, 0.2f);
            GameObject* fill = Add("fill", bar, {0, 0}, {0, 0});
            fill->GetComponent<RectTransform>()->Stretch();
            fill->AddComponent<Image>()->color = Color::green;
            auto* slider = bar->AddComponent<Slider>();
            slider->fillRect = fill->GetComponent<RectTransform>();
            slider->SetValue(0.1f * i);
            GameObject* dial = Add("dial", panel, {170, -70}, {70, 70});
            auto* ring = dial->AddComponent<Image>();
            ring->shape = Image::Shape::Ring;
            ring->fillMethod = Image::FillMethod::Radial360;
            ring->fillAmount = 0.07f * i;
            GameObject* caption = Add("caption", panel, {0, 105}, {400, 40});
            caption->AddComponent<Text>("LEVEL " + std::to_string(i + 1))->fontSize = 30;
            GameObject* badge = Add("badge", panel, {190, 110}, {40, 40});
            badge->AddComponent<Image>()->shape = Image::Shape::Circle;
            GameObject* star = Add("star", badge, {0, 0}, {30, 30});
            star->AddComponent<Image>()->SetIcon("star");
        }
        world.Tick(1.0f / 60.0f);
    }
};

void BM_UiRaycast(benchmark::State& state) {
    Scene scene;
    Random::InitState(11);
    std::vector<glm::vec2> points;
    for (int i = 0; i < 256; ++i) points.push_back({Random::Range(0.0f, 540.0f), Random::Range(0.0f, 1170.0f)});
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.ui.Raycast(points[k++ & 255]));
    }
    state.counters["widgets"] = scene.widgets;
}
BENCHMARK(BM_UiRaycast);

// One whole UI frame as the renderer gets it: layout, painting every widget, ImGui's frame.
void BM_UiDrawFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.ui.Draw();
        benchmark::DoNotOptimize(scene.ui.DrawList()->VtxBuffer.Size);
    }
    state.counters["widgets"] = scene.widgets;
    state.counters["vertices"] = scene.ui.DrawList()->VtxBuffer.Size;
}
BENCHMARK(BM_UiDrawFrame);

// A frame with a tap: the pointer phase lays out once and hit-tests the press and release.
void BM_UiPointerPhaseTap(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.input.PointerDown({270, 585});
        scene.input.PointerUp({270, 585});
        scene.input.FrameBegin();
        scene.ui.PointerPhase();
    }
}
BENCHMARK(BM_UiPointerPhaseTap);

// The font atlas from the font files to its pixels: the longest job of the thread that sets
// the game up while the window opens, so it has to stay shorter than the window takes.
void BM_FontAtlasBuild(benchmark::State& state) {
    int height = 0;
    for (auto _ : state) {
        UiFonts fonts;
        benchmark::DoNotOptimize(fonts.EnsureBuilt());
        height = fonts.Atlas().TexHeight;
    }
    state.counters["atlasHeight"] = height;
}
BENCHMARK(BM_FontAtlasBuild)->Unit(benchmark::kMillisecond);

}  // namespace
