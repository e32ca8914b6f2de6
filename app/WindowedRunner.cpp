#include "app/WindowedRunner.h"

#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "app/EngineSetup.h"
#include "app/GameLaunch.h"
#include "app/GameServices.h"
#include "app/RunStats.h"
#include "engine/core/World.h"
#include "engine/platform/FrameTimer.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowSettings.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/HouseAdScreen.h"
#include "game/ads/TelemetryOverlay.h"
#include "game/publisher/LocalAdvertisementManager.h"
#include "game/session/GameSession.h"

namespace app {
namespace {
constexpr int kDemoSceneIndex = 0;
// A frame longer than this (a breakpoint, a dragged window) counts as this long.
constexpr float kLongestFrame = 0.25f;
constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

// Typed text goes to the focused text field, in typing order.
void ForwardTextEntry(const engine::WindowEvents& events, engine::UiSystem& ui) {
    using Kind = engine::TextEdit::Kind;
    using EditKey = engine::InputField::EditKey;
    for (const engine::TextEdit& edit : events.text) {
        switch (edit.kind) {
            case Kind::Type: ui.TypeText(edit.utf8); break;
            case Kind::Backspace: ui.Backspace(); break;
            case Kind::Submit: ui.Submit(); break;
            case Kind::Delete: ui.EditKey(EditKey::Delete, edit.extend); break;
            case Kind::Left: ui.EditKey(EditKey::Left, edit.extend); break;
            case Kind::Right: ui.EditKey(EditKey::Right, edit.extend); break;
            case Kind::Home: ui.EditKey(EditKey::Home, edit.extend); break;
            case Kind::End: ui.EditKey(EditKey::End, edit.extend); break;
            case Kind::SelectAll: ui.EditKey(EditKey::SelectAll, false); break;
        }
    }
}
engine::WindowSettings SettingsFor(const Options& options) {
    engine::WindowSettings settings;
    if (options.window) {
        settings.width = options.window->width;
        settings.height = options.window->height;
    }
    return settings;
}
}  // namespace

int RunWindowed(const Options& options, double processStart, RunStats::Summary* summary) {
    std::string error;
    // Declared before the world, so it outlives the renderer that draws into it.
    std::unique_ptr<engine::Window> window;
    engine::World world;
    world.SeedRandom(options.seed);
    const engine::WindowSettings windowSettings = SettingsFor(options);
    RunStats stats(processStart);
    double setUpDone = 0.0;
    {
        // Opening the window and its GL context is the largest part of start-up and needs
        // nothing of the world, so meanwhile another thread builds the font atlas, adds every
        // engine subsystem but the renderer (which needs the context) and opens the services.
        // The window touches nothing of the world, so the two do not meet. The profile is only
        // opened, not played: the first scene loads once the window is there.
        std::jthread setUp([&world, &options, &windowSettings, &setUpDone] {
            const engine::World::Running running(world);
            engine::UiFonts::Of(world).EnsureBuilt();
            AddEngineSubsystems(world, RunMode::Windowed);
            world.GetSubsystem<engine::Input>()->SetScreenSize(windowSettings.width, windowSettings.height);
            if (options.demo) {
                setUpDone = engine::FrameTimer::Now();
                return;
            }
            GameServices& services = GameServices::Open(world, options);
            // The banner and, when every advert is to be watched, the full-screen house adverts.
            services.Ads().AttachPresenter(&game::HouseAdScreen::Build(world));
            game::TelemetryOverlay::Add(*world.GetSubsystem<engine::UiSystem>(), game::Session(world).tuning,
                                        services.Events());
            setUpDone = engine::FrameTimer::Now();
        });
        window = engine::Window::Open(windowSettings, &error);
        stats.Mark("window", engine::FrameTimer::Now());
    }
    stats.Mark("set-up thread", setUpDone);
    if (!window) {
        std::fprintf(stderr, "redline: cannot open the window: %s\n", error.c_str());
        return 1;
    }
    auto& renderer = world.AddSubsystem<engine::Renderer>(*window);
    stats.Mark("renderer", engine::FrameTimer::Now());
    renderer.Settings().timePasses = options.stats;
    renderer.Settings().renderScale = options.renderScale;
    auto& input = *world.GetSubsystem<engine::Input>();
    auto& ui = *world.GetSubsystem<engine::UiSystem>();
    const glm::ivec2 size = window->View().size;
    input.SetScreenSize(size.x, size.y);

    if (options.demo) {
        world.Scenes().Register(kDemoSceneIndex, "Demo", [](engine::World& w) { engine::DemoScene::Build(w); });
        world.LoadSceneNow(kDemoSceneIndex);
    } else {
        StartGame(world, options, options.autoplay);
    }
    stats.Mark("first scene", engine::FrameTimer::Now());

    engine::FrameTimer timer;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        const engine::WindowEvents events = window->PollEvents(input);
        if (events.quitRequested || world.QuitRequested()) break;
        if (events.resized) input.SetScreenSize(events.resized->x, events.resized->y);
        if (events.focus) world.NotifyApplicationFocus(*events.focus);
        ForwardTextEntry(events, ui);
        window->SetTextInput(ui.WantsTextInput());
        if (!options.screenshot.empty() && frame == options.frames - 1) {
            renderer.RequestScreenshot(options.screenshot.string());
        }
        float dt = timer.Tick();
        if (dt > kLongestFrame) dt = kLongestFrame;
        if (options.fixedFrames) dt = kFixedFrameSeconds;
        world.Tick(dt);
        if (options.stats) {
            const bool showsScene = renderer.Stats().meshRenderers > 0;
            stats.FrameShown(engine::FrameTimer::Now(), showsScene);
            if (showsScene) stats.SceneScale(renderer.Stats().renderScale);
        }
    }
    if (options.stats) {
        if (summary) *summary = stats.Summarise();
        stats.Print(stderr);
        std::fprintf(stderr, "%s\n", renderer.GpuPassTimes().Line().c_str());
    }
    world.NotifyApplicationQuit();
    if (const auto& shot = renderer.LastScreenshotError(); shot && !shot->empty()) {
        std::fprintf(stderr, "redline: screenshot not saved: %s\n", shot->c_str());
        return 1;
    }
    return 0;
}

}  // namespace app
