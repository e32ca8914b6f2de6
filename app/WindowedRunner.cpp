#include "app/WindowedRunner.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/EngineSetup.h"
#include "app/GameLaunch.h"
#include "app/GameServices.h"
#include "app/RunStats.h"
#include "app/TextEntry.h"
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

engine::WindowSettings SettingsFor(const Options& options) {
    engine::WindowSettings settings;
    if (options.window) {
        settings.width = options.window->width;
        settings.height = options.window->height;
    }
    return settings;
}
}  // namespace

std::unique_ptr<WindowedGame> WindowedGame::Open(const Options& options, double processStart) {
    std::optional<RaceReplay> replay;
    if (!LoadAskedReplay(options, replay)) return nullptr;
    auto game = std::unique_ptr<WindowedGame>(new WindowedGame(options, processStart, std::move(replay)));
    return game->Start() ? std::move(game) : nullptr;
}

WindowedGame::WindowedGame(const Options& options, double processStart, std::optional<RaceReplay> replay)
    : options_(replay ? OptionsForReplay(options, *replay) : options), stats_(processStart), races_(options_, replay) {
    // The recorded pointer positions are the recorded screen's pixels.
    if (replay && !options_.window) options_.window = WindowSize{replay->screenWidth, replay->screenHeight};
    world_.SeedRandom(options_.seed);
}

bool WindowedGame::Start() {
    std::string error;
    const engine::WindowSettings windowSettings = SettingsFor(options_);
    engine::World& world = world_;
    const Options& options = options_;
    double setUpDone = 0.0;
    // Opening the window and its GL context is the largest part of start-up and needs
    // nothing of the world, so meanwhile another thread builds the font atlas, adds every
    // engine subsystem but the renderer (which needs the context) and opens the services.
    // The window touches nothing of the world, so the two do not meet. The profile is only
    // opened, not played: the first scene loads once the window is there.
    auto setUp = [&world, &options, &windowSettings, &setUpDone] {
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
    };
#ifdef __EMSCRIPTEN__
    // A page has one thread: the set-up runs first, then the canvas gets its context.
    setUp();
    window_ = engine::Window::Open(windowSettings, &error);
    stats_.Mark("window", engine::FrameTimer::Now());
#else
    {
        std::jthread setUpThread(setUp);
        window_ = engine::Window::Open(windowSettings, &error);
        stats_.Mark("window", engine::FrameTimer::Now());
    }
#endif
    stats_.Mark("set-up thread", setUpDone);
    if (!window_) {
        std::fprintf(stderr, "redline: cannot open the window: %s\n", error.c_str());
        return false;
    }
    renderer_ = &world.AddSubsystem<engine::Renderer>(*window_);
    stats_.Mark("renderer", engine::FrameTimer::Now());
    renderer_->Settings().timePasses = options.stats;
    renderer_->Settings().renderScale = options.renderScale;
    input_ = world.GetSubsystem<engine::Input>();
    ui_ = world.GetSubsystem<engine::UiSystem>();
    const glm::ivec2 size = window_->View().size;
    input_->SetScreenSize(size.x, size.y);

    if (options.demo) {
        world.Scenes().Register(kDemoSceneIndex, "Demo", [](engine::World& w) { engine::DemoScene::Build(w); });
        world.LoadSceneNow(kDemoSceneIndex);
    } else {
        if (const std::string problem = races_.Prepare(world); !problem.empty()) {
            std::fprintf(stderr, "redline: %s cannot be played: %s\n", options.replayFile.c_str(), problem.c_str());
            return false;
        }
        StartGame(world, options, options.autoplay && !races_.Replaying(), races_.BeforeRace());
        if (races_.Replaying()) races_.StartReplay(world);
    }
    stats_.Mark("first scene", engine::FrameTimer::Now());
    timer_.emplace();
    return true;
}

bool WindowedGame::Frame() {
    if (options_.frames >= 0 && frame_ >= options_.frames) return false;
    if (races_.ReplayOver()) return false;
    const bool replaying = races_.Replaying();
    const engine::WindowEvents events = window_->PollEvents(replaying ? windowInputIgnored_ : *input_);
    if (events.quitRequested || world_.QuitRequested()) return false;
    if (replaying) {
        windowInputIgnored_.FrameBegin();
        if (windowInputIgnored_.GetKeyDown(engine::Key::Escape)) return false;
    } else {
        if (events.resized) input_->SetScreenSize(events.resized->x, events.resized->y);
        if (events.focus) {
            races_.NoteFocus(*events.focus);
            world_.NotifyApplicationFocus(*events.focus);
        }
        races_.NoteText(events.text);
        ForwardTextEntry(events.text, *ui_);
        window_->SetTextInput(ui_->WantsTextInput());
    }
    if (!options_.screenshot.empty() && frame_ == options_.frames - 1) {
        renderer_->RequestScreenshot(options_.screenshot.string());
    }
    float dt = timer_->Tick();
    if (dt > kLongestFrame) dt = kLongestFrame;
    if (options_.fixedFrames) dt = kFixedFrameSeconds;
    if (replaying) dt = races_.FeedNextFrame(world_);
    world_.Tick(dt);
    races_.AfterFrame(world_, dt);
    if (replaying) PaceReplay(dt);
    if (options_.stats) {
        const bool showsScene = renderer_->Stats().meshRenderers > 0;
        stats_.FrameShown(engine::FrameTimer::Now(), showsScene);
        if (showsScene) stats_.SceneScale(renderer_->Stats().renderScale);
    }
    ++frame_;
    return true;
}

void WindowedGame::PaceReplay(float seconds) {
    // A fixed-frame run is for pictures and tests: as fast as it draws. A page is paced by its
    // animation frames.
#ifdef __EMSCRIPTEN__
    static_cast<void>(seconds);
    return;
#else
    if (options_.fixedFrames) return;
    const double now = engine::FrameTimer::Now();
    if (replayStartedAt_ < 0.0) replayStartedAt_ = now;
    replayedSeconds_ += seconds;
    const double ahead = replayStartedAt_ + replayedSeconds_ - now;
    if (ahead > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
#endif
}

int WindowedGame::Close(RunStats::Summary* summary) {
    if (options_.stats) {
        if (summary) *summary = stats_.Summarise();
        stats_.Print(stderr);
        std::fprintf(stderr, "%s\n", renderer_->GpuPassTimes().Line().c_str());
    }
    world_.NotifyApplicationQuit();
    if (const auto& shot = renderer_->LastScreenshotError(); shot && !shot->empty()) {
        std::fprintf(stderr, "redline: screenshot not saved: %s\n", shot->c_str());
        return 1;
    }
    return 0;
}

int RunWindowed(const Options& options, double processStart, RunStats::Summary* summary) {
    std::unique_ptr<WindowedGame> game = WindowedGame::Open(options, processStart);
    if (!game) return 1;
#ifdef __EMSCRIPTEN__
    // The browser calls for each frame on its animation frame; main returns at once and the
    // page keeps the game, which ends only with the page (or a --frames count).
    emscripten_set_main_loop_arg(
        [](void* running) {
            auto* game = static_cast<WindowedGame*>(running);
            if (game->Frame()) return;
            emscripten_cancel_main_loop();
            static_cast<void>(game->Close(nullptr));
            delete game;
        },
        game.release(), 0, false);
    static_cast<void>(summary);
    return 0;
#else
    while (game->Frame()) {}
    return game->Close(summary);
#endif
}

}  // namespace app
