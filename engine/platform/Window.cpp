#include "engine/platform/Window.h"

#include <SDL.h>
#include "engine/platform/GlApi.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

void Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}

// A browser without WebGL 2 gives SDL no context at all, so there the context is enough.
bool HasNeededGl() {
#if REDLINE_GLES
    return true;
#else
    return epoxy_gl_version() >= 33;
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
    // SDL's event queue is shared, so a second window would steal the first one's events.
    // An open window keeps its context current, which SDL itself remembers.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GL_GetCurrentWindow() != nullptr) {
        if (error) *error = "a window is already open";
        return nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail(error, "cannot start SDL video");
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && std::strcmp(driver, "offscreen") == 0 && !settings.allowOffscreen &&
        !(asked && std::strcmp(asked, "offscreen") == 0)) {
        if (error) *error = "no display to open a window on";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
#if REDLINE_GLES
    // WebGL 2, which a browser hands out as OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own multisampled target, so the window needs neither
    // depth nor samples; asking for less also finds a visual on more X servers.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window) {
        Fail(error, "cannot open the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Fail(error, "cannot create an OpenGL 3.3 core context");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    if (!HasNeededGl()) {
        if (error) *error = REDLINE_GLES ? "WebGL 2 is not available" : "OpenGL 3.3 is not available";
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (settings.resizable) SDL_SetWindowMinimumSize(window, settings.minWidth, settings.minHeight);
    int w = settings.width;
    int h = settings.height;
    SDL_GetWindowSize(window, &w, &h);
    auto out = std::unique_ptr<Window>(new Window(window, context, {w, h}, settings.vsync, settings.aspect));
    out->SetVsync(settings.vsync);
    return out;
}

Window::Window(void* window, void* context, glm::ivec2 size, bool vsync, AspectRange aspect)
    : window_(window), context_(context), pump_(size, aspect), aspect_(aspect), vsync_(vsync) {}

Window::~Window() {
    // Deleting the current context leaves none current, which lets the next window open.
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    // SDL video stays up for the rest of the run: closing the last X connection makes an X
    // server such as Xvfb reset, and a window opened during the reset finds no display.
}

WindowEvents Window::PollEvents(Input& input) {
    // The pump keeps its own copy of the size between resizes; Input learns it here too,
    // so the first frame already maps the pointer against the real window.
    const glm::ivec2 size = Size();
    if (size != pump_.WindowSize()) pump_.SetWindowSize(size);
    const glm::ivec2 view = pump_.View().size;
    if (input.ScreenWidth() != view.x || input.ScreenHeight() != view.y) input.SetScreenSize(view.x, view.y);
    WindowEvents events = pump_.Poll(input);
    if (events.quitRequested) quitRequested_ = true;
    return events;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

ViewRect Window::View() const { return Letterbox::Fit(Size(), aspect_); }

ViewRect Window::DrawableView() const { return Letterbox::Scaled(View(), Size(), DrawableSize()); }

glm::ivec2 Window::Size() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {w, h};
}

void Window::SetVsync(bool on) {
    vsync_ = on;
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // Adaptive sync first; plain vsync where the driver lacks it.
    if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0) {
        Log::Info("vsync is not available; frames are paced by the loop");
    }
}

void Window::SetTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str());
}

}  // namespace engine
