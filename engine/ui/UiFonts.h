#pragma once

#include <array>
#include <string>
#include <vector>

#include <imgui.h>

namespace engine {

class World;

// The font atlas every UI context draws from: a regular and a bold face and the icons, each
// rasterised at a few sizes. A text picks the smallest size at least as large as
// it appears on screen and scales it down, so it stays crisp from a small caption to a full-screen
// number without rebuilding the atlas (and re-uploading its texture) when the window changes.
//
// Each world keeps one (UiFonts::Of), shared by its UI system and every text and icon in it, so
// scene reloads never rebuild it. It is built on first use, on the CPU only, so headless runs
// that never lay out text never pay for it. Missing font files fall back to the next candidate and finally to
// Dear ImGui's built-in font, with one log line.
//
// Once built, the atlas lets its copies of the font files go (Dear ImGui keeps one per face
// and size), and the icons are renumbered from U+0100 in their own fonts: a glyph table runs
// up to its highest code point, and Font Awesome's sit near U+F000.
class UiFonts {
public:
    static constexpr std::array<float, 3> kSizes = {24.0f, 48.0f, 96.0f};

    // The world's atlas, made on first use.
    [[nodiscard]] static UiFonts& Of(World& world);
    // Finds the font files and queues every face and size; nothing is rasterised yet.
    UiFonts();

    [[nodiscard]] ImFontAtlas& Atlas() { return atlas_; }
    // Builds the atlas the first time; false only if not even the built-in font could be made.
    // A renderer uploads the pixels and frees them; when none holds the atlas any more (its
    // texture id is cleared), the pixels are rasterised again here for the next one.
    bool EnsureBuilt();
    [[nodiscard]] bool IsBuilt() const { return built_; }
    // The font to draw text that covers `pixelSize` pixels on screen.
    [[nodiscard]] ImFont* Pick(bool bold, float pixelSize) const;
    // The picture of a Font Awesome code point drawn `pixelSize` pixels tall on screen;
    // nullptr when the atlas has no such icon.
    [[nodiscard]] const ImFontGlyph* IconGlyph(unsigned codepoint, float pixelSize) const;
    [[nodiscard]] bool HasIcons() const { return !iconPath_.empty() && !fallback_; }
    [[nodiscard]] bool UsesBuiltInFont() const { return fallback_; }
    [[nodiscard]] const std::string& RegularPath() const { return regularPath_; }
    [[nodiscard]] const std::string& BoldPath() const { return boldPath_; }

    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

private:
    struct Faces {
        std::array<std::array<ImFont*, kSizes.size()>, 2> text{};
        std::array<ImFont*, kSizes.size()> icons{};
    };

    // Queues every face and size into `atlas`, reading each font file once.
    [[nodiscard]] Faces AddFaces(ImFontAtlas& atlas) const;
    void AddBuiltIn();
    // After the first build: the icons renumbered and the font data let go.
    void Settle();
    // The pixels of the settled atlas, rasterised again from the font files.
    bool Rasterise();
    [[nodiscard]] static size_t SizeIndex(float pixelSize);

    ImFontAtlas atlas_;
    std::string regularPath_;
    std::string boldPath_;
    std::string iconPath_;
    // Font Awesome code points in the atlas, in order; an icon's number is its index + 1.
    std::vector<ImWchar> iconCodes_;
    std::vector<ImWchar> iconRanges_;
    Faces fonts_;
    bool built_ = false;
    bool fallback_ = false;
    bool settled_ = false;
    // The pixels could not be made again; not retried every frame.
    bool lost_ = false;
};

}  // namespace engine
