#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/EventPump.h"
#include "engine/platform/WindowEvents.h"
#include "engine/platform/WindowSettings.h"

namespace engine {

class Input;

// The SDL window with its OpenGL 3.3 core context. At most one is open at a time; the
// renderer draws into it and the app loop polls it once per frame.
class Window {
public:
    // Empty (with the reason in `error`) when there is no display or no OpenGL 3.3.
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowSettings& settings = {},
                                                      std::string* error = nullptr);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds pointer, key and resize events to `input` and reports quit and focus changes.
    WindowEvents PollEvents(Input& input);
    void SwapBuffers();
    void MakeCurrent();

    // Window pixels, the unit of pointer positions.
    [[nodiscard]] glm::ivec2 Size() const;
    // Framebuffer pixels; larger than Size() on high-density displays.
    [[nodiscard]] glm::ivec2 DrawableSize() const;
    // The letterboxed part of the window the game draws in, in window and in framebuffer pixels.
    [[nodiscard]] ViewRect View() const;
    [[nodiscard]] ViewRect DrawableView() const;
    void SetVsync(bool on);
    [[nodiscard]] bool Vsync() const { return vsync_; }
    void SetTitle(const std::string& title);
    // Typed text arrives (WindowEvents::text) only while on; on a phone it shows the keyboard.
    void SetTextInput(bool on);
    [[nodiscard]] bool QuitRequested() const { return quitRequested_; }

private:
    Window(void* window, void* context, glm::ivec2 size, bool vsync, AspectRange aspect);

    void* window_;   // SDL_Window*
    void* context_;  // SDL_GLContext
    EventPump pump_;
    AspectRange aspect_;
    bool vsync_;
    bool quitRequested_ = false;
};

}  // namespace engine
