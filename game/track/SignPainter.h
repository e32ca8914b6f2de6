#pragma once

#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {
class Bitmap;
class Texture;
}  // namespace engine

namespace game {

// Paints the strip's lettering (distance boards, prize lines, banners) in chunky 5×7 block
// letters, so signs need no font files. Pictures are drawn top row first, as the renderer
// shows them, and read the right way up on a quad seen from the front and on a road plane
// seen from behind the start.
class SignPainter {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;

    // Width in pixels of `text` at `scale` pixels per font pixel, one font pixel between letters.
    [[nodiscard]] static int TextWidth(std::string_view text, int scale);
    // Letters in `ink` with their top left corner at `topLeft` (rows counted from the top);
    // characters the font lacks leave a gap.
    static void Paint(engine::Bitmap& image, std::string_view text, glm::ivec2 topLeft, int scale,
                      const engine::Color& ink);
    // `text` centred at `centre`, as large as fits `height` pixels.
    static void PaintCentred(engine::Bitmap& image, std::string_view text, glm::ivec2 centre, int height,
                             const engine::Color& ink);

    // A board: `text` centred on `background` inside a `border` frame.
    [[nodiscard]] static std::shared_ptr<engine::Texture> Board(std::string_view text, glm::ivec2 size,
                                                                const engine::Color& background,
                                                                const engine::Color& ink, const engine::Color& border);
    // A band across the whole road with `text` centred over each of the lanes, whose centres
    // are given as fractions of the band's width.
    [[nodiscard]] static std::shared_ptr<engine::Texture> LaneBand(std::string_view text, glm::ivec2 size,
                                                                   const engine::Color& band, const engine::Color& ink,
                                                                   const float* laneCentres, int laneCount);
    // Checkers with a white plate in the middle carrying `text`.
    [[nodiscard]] static std::shared_ptr<engine::Texture> CheckeredBanner(std::string_view text, glm::ivec2 size,
                                                                          int cellPixels);

private:
    static std::shared_ptr<engine::Texture> ToTexture(engine::Bitmap image);
};

}  // namespace game
