/*
 * Turns SDL's queued events into calls on Input and a WindowEvents result. Poll() empties the
 * queue in one go: pointer and game-key events go to Input in arrival order, while quit, focus,
 * resize and text edits go back to the caller. Positions are flipped to y up with windowSize_ and
 * then shifted by the view's offset, so a resize changes how later events in the same poll are
 * mapped. fingers_ outlives a poll and ties each finger to its pointer number from touch to lift.
 */
#include "engine/platform/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/platform/Input.h"

namespace engine {
namespace {

// Keycodes follow the keyboard layout, not the physical key. The array size must match the rows: a
// spare element would be zero-filled and map SDLK_UNKNOWN to Key::Up.
constexpr std::array<std::pair<SDL_Keycode, Key>, 13> kKeyTable{{
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_w, Key::W},
    {SDLK_s, Key::S},
    {SDLK_a, Key::A},
    {SDLK_d, Key::D},
    {SDLK_p, Key::P},
    {SDLK_SPACE, Key::Space},
    {SDLK_RETURN, Key::Return},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_F1, Key::F1},
}};

// Keys that edit a text field; they repeat while held, as in any text box.
constexpr std::array<std::pair<SDL_Keycode, TextEdit::Kind>, 7> kEditKeys{{
    {SDLK_BACKSPACE, TextEdit::Kind::Backspace},
    {SDLK_DELETE, TextEdit::Kind::Delete},
    {SDLK_LEFT, TextEdit::Kind::Left},
    {SDLK_RIGHT, TextEdit::Kind::Right},
    {SDLK_HOME, TextEdit::Kind::Home},
    {SDLK_END, TextEdit::Kind::End},
    {SDLK_a, TextEdit::Kind::SelectAll},  // with ctrl only
}};

bool FindEditKey(const SDL_Keysym& sym, TextEdit& out) {
    for (const auto& [sdl, kind] : kEditKeys) {
        if (sdl != sym.sym) continue;
        // A without ctrl is ordinary typing, which reaches the field through SDL_TEXTINPUT
        // instead.
        if (kind == TextEdit::Kind::SelectAll && (sym.mod & KMOD_CTRL) == 0) return false;
        out = {kind, {}, (sym.mod & KMOD_SHIFT) != 0};
        return true;
    }
    return false;
}

bool FindKey(SDL_Keycode code, Key& out) {
    for (const auto& [sdl, key] : kKeyTable) {
        if (sdl == code) {
            out = key;
            return true;
        }
    }
    return false;
}

}  // namespace

glm::vec2 EventPump::MouseToPointer(glm::vec2 windowPoint, glm::ivec2 windowSize) {
    return {windowPoint.x, static_cast<float>(windowSize.y) - windowPoint.y};
}

// Scales by the whole window, not the view; Poll() takes off the bars afterwards, as it does for
// the mouse.
glm::vec2 EventPump::FingerToPointer(glm::vec2 normalised, glm::ivec2 windowSize) {
    return {normalised.x * static_cast<float>(windowSize.x), (1.0f - normalised.y) * static_cast<float>(windowSize.y)};
}

// The pointer number is the slot index plus one, which leaves 0 to mean "not down". With fingers_
// holding {7, -1, 9}, finger 9 is pointer 3.
int EventPump::FingerPointer(int64_t finger) const {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == finger) return static_cast<int>(i) + 1;
    }
    return 0;
}

bool EventPump::AnyFingerDown() const {
    return std::any_of(fingers_.begin(), fingers_.end(), [](int64_t f) { return f != kNoFinger; });
}

WindowEvents EventPump::Poll(Input& input) {
    WindowEvents out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: out.quitRequested = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    // The size has to be stored before View() is called, since View() fits the
                    // letterbox to windowSize_.
                    windowSize_ = {e.window.data1, e.window.data2};
                    const ViewRect view = View();
                    input.SetScreenSize(view.size.x, view.size.y);
                    out.resized = view.size;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.focus = true;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    out.focus = false;
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    out.quitRequested = true;
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || AnyFingerDown()) break;
                input.PointerMove(InView(MouseToPointer({e.motion.x, e.motion.y}, windowSize_)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (AnyFingerDown()) break;
                // In a 1000x1170 window with a widest ratio of 9:16 the view is 658 wide and
                // starts at x 171, so a click at SDL's (200, 100) becomes (200, 1070) and then
                // (29, 1070).
                const glm::vec2 p = InView(MouseToPointer({e.button.x, e.button.y}, windowSize_));
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    input.PointerDown(p);
                } else {
                    input.PointerUp(p);
                }
                break;
            }
            case SDL_FINGERDOWN: {
                const auto finger = static_cast<int64_t>(e.tfinger.fingerId);
                if (FingerPointer(finger) != 0) break;  // already down: a repeated report
                // The first freed slot is taken before the list grows: with {7, -1, 9} a new
                // finger becomes pointer 2 and the others keep their numbers.
                auto slot = std::find(fingers_.begin(), fingers_.end(), kNoFinger);
                // Inserting may move the vector's storage, so slot must be replaced by the
                // iterator insert() returns before it is written through.
                if (slot == fingers_.end()) slot = fingers_.insert(slot, finger);
                *slot = finger;
                input.PointerDown(InView(FingerToPointer({e.tfinger.x, e.tfinger.y}, windowSize_)),
                                  FingerPointer(finger));
                break;
            }
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const int pointer = FingerPointer(static_cast<int64_t>(e.tfinger.fingerId));
                // A finger whose touch was not recorded is skipped; passing 0 on would move or
                // release the mouse pointer and index fingers_ below its start.
                if (pointer == 0) break;
                const glm::vec2 p = InView(FingerToPointer({e.tfinger.x, e.tfinger.y}, windowSize_));
                if (e.type == SDL_FINGERMOTION) {
                    input.PointerMove(p, pointer);
                } else {
                    fingers_[static_cast<size_t>(pointer - 1)] = kNoFinger;
                    input.PointerUp(p, pointer);
                }
                break;
            }
            case SDL_TEXTINPUT: out.text.push_back({TextEdit::Kind::Type, e.text.text}); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Edits are collected before the repeat check below, so a held Backspace keeps
                // deleting. An arrow key or ctrl+A counts twice, as an edit here and as a game key
                // further down; Return likewise submits and is a key.
                if (TextEdit edit; e.type == SDL_KEYDOWN && FindEditKey(e.key.keysym, edit)) {
                    out.text.push_back(edit);
                } else if (e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
                           (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
                    out.text.push_back({TextEdit::Kind::Submit, {}});
                }
                Key key;
                // Repeats end here, so holding a key queues a single KeyDown.
                if (e.key.repeat != 0 || !FindKey(e.key.keysym.sym, key)) break;
                if (e.type == SDL_KEYDOWN) {
                    input.KeyDown(key);
                } else {
                    input.KeyUp(key);
                }
                break;
            }
            default: break;
        }
    }
    return out;
}

}  // namespace engine
