#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace game::widgets {

// The building blocks every screen of the game is made of, so the panels share one look:
// a dark rounded box, bold captions, Font Awesome icons, pill and round buttons.

inline const engine::Color kPanel = engine::Color::FromHex(0x0E1119, 0.82f);
inline const engine::Color kPanelEdge = engine::Color(1.0f, 1.0f, 1.0f, 0.14f);
inline const engine::Color kAccent = engine::Color::FromHex(0xFF5A1F);
inline const engine::Color kGold = engine::Color::FromHex(0xFFC83D);
inline const engine::Color kRed = engine::Color::FromHex(0xFF3B30);
inline const engine::Color kGreen = engine::Color::FromHex(0x34C759);
inline const engine::Color kDim = engine::Color::FromHex(0x8A90A0);
inline const engine::Color kTrack = engine::Color(1.0f, 1.0f, 1.0f, 0.18f);
// The dark mark on a gold coin.
inline const engine::Color kCoinMark = engine::Color::FromHex(0x8A5A00);

using Shape = engine::Image::Shape;

// Every screen is laid out for this canvas, portrait; the scaler fits it to the window.
inline constexpr glm::vec2 kCanvasReference{1242.0f, 2688.0f};

// A root canvas of its own with its scaler; higher `sortingOrder` draws on top.
engine::GameObject* ScreenCanvas(engine::World& world, const std::string& name, int sortingOrder = 0);

// The centre of a widget in window pixels while it shows and, if it is a button, can be
// pressed: where a finger (or the computer player) taps it.
[[nodiscard]] std::optional<glm::vec2> PressPoint(const engine::GameObject* widget);

// Where a rectangle sits in its parent, in canvas units.
struct Place {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
};

[[nodiscard]] Place At(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
[[nodiscard]] Place Centre(glm::vec2 position, glm::vec2 size);
[[nodiscard]] Place Fill();

engine::GameObject* Rect(engine::World& world, const std::string& name, engine::GameObject* parent, const Place& place);
// Decorations let taps through to whatever lies under them; only buttons catch the pointer.
engine::Image* AddImage(engine::GameObject* o, engine::Image::Shape shape, const engine::Color& color,
                        float cornerRadius = 0.0f);
engine::Image* Picture(engine::World& world, const std::string& name, engine::GameObject* parent, const Place& place,
                       engine::Image::Shape shape, const engine::Color& color, float cornerRadius = 0.0f);
engine::Image* Icon(engine::World& world, const std::string& name, engine::GameObject* parent, const Place& place,
                    const char* glyph, const engine::Color& color);
engine::Text* Caption(engine::World& world, const std::string& name, engine::GameObject* parent, const Place& place,
                      const std::string& s, float fontSize, const engine::Color& color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A full-screen layer in `shade` over everything before it: it dims the view behind a panel and,
// unlike other decorations, catches every tap so none falls through to the screen below.
engine::GameObject* Backdrop(engine::World& world, const std::string& name, engine::GameObject* canvas,
                             const engine::Color& shade);
// A dark rounded box, the look of every panel.
engine::GameObject* Panel(engine::World& world, const std::string& name, engine::GameObject* parent, const Place& place,
                          float radius);
// A gold coin with its mark, `size` across.
void Coin(engine::World& world, engine::GameObject* parent, const Place& place);

// A coin balance's animation: the text swells to 1.25 and back while it counts from the number
// it shows (0 if none) to `to`.
void PulseAndCount(engine::Text& text, int to);

// A rounded square with an icon.
engine::GameObject* RoundButton(engine::World& world, const std::string& name, engine::GameObject* parent,
                                const Place& place, const char* glyph, const engine::Color& face,
                                std::function<void()> handler);
// A wide pill with its label as the first child.
engine::GameObject* PillButton(engine::World& world, const std::string& name, engine::GameObject* parent,
                               const Place& place, const std::string& label, float fontSize, const engine::Color& face,
                               std::function<void()> handler);

}  // namespace game::widgets
