#pragma once

#include <array>
#include <string>
#include <vector>

#include <imgui.h>

namespace engine {

class World;

// The font atlas every UI context draws from: a regular and a bold face, each rasterised at a
// few sizes with the icon glyphs merged in. A text picks the smallest size at least as large as
// it appears on screen and scales it down, so it stays crisp from a small caption to a full-screen
// number without rebuilding the atlas (and re-uploading its texture) when the window changes.
//
// Each world keeps one (UiFonts::Of), shared by its UI system and every text and icon in it, so
// scene reloads never rebuild it. It is built on first use, on the CPU only, so headless runs
// that never lay out text never pay for it. Missing font files fall back to the next candidate and finally to
// Dear ImGui's built-in font, with one log line.
class UiFonts {
public:
    static constexpr std::array<float, 3> kSizes = {24.0f, 48.0f, 96.0f};

    // The world's atlas, made on first use.
    [[nodiscard]] static UiFonts& Of(World& world);
    // Finds the font files and queues every face and size; nothing is rasterised yet.
    UiFonts();

    [[nodiscard]] ImFontAtlas& Atlas() { return atlas_; }
    // Builds the atlas the first time; false only if not even the built-in font could be made.
    bool EnsureBuilt();
    [[nodiscard]] bool IsBuilt() const { return built_; }
    // The font to draw text that covers `pixelSize` pixels on screen.
    [[nodiscard]] ImFont* Pick(bool bold, float pixelSize) const;
    [[nodiscard]] bool HasIcons() const { return !iconPath_.empty() && !fallback_; }
    [[nodiscard]] bool UsesBuiltInFont() const { return fallback_; }
    [[nodiscard]] const std::string& RegularPath() const { return regularPath_; }
    [[nodiscard]] const std::string& BoldPath() const { return boldPath_; }

    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

private:
    struct FontFile {
        std::string path;
        std::vector<unsigned char> bytes;
    };

    void AddFaces();
    void AddBuiltIn();
    // nullptr when the file cannot be read.
    ImFont* AddFromFile(const std::string& path, float size, ImFontConfig config, const ImWchar* ranges);

    // Declared before the atlas, which reads them whenever it builds.
    std::vector<FontFile> files_;
    ImFontAtlas atlas_;
    std::string regularPath_;
    std::string boldPath_;
    std::string iconPath_;
    std::vector<ImWchar> iconRanges_;
    std::array<std::array<ImFont*, kSizes.size()>, 2> fonts_{};
    bool built_ = false;
    bool fallback_ = false;
};

}  // namespace engine
