#include "engine/ui/UiFonts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/IconGlyphs.h"

namespace engine {
namespace {

constexpr const char* kRegularCandidates[] = {
    "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf",
    "/usr/share/fonts/opentype/inter/Inter-Regular.otf",
    "/usr/share/fonts/truetype/inter/Inter-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr const char* kBoldCandidates[] = {
    "/usr/share/fonts/opentype/inter/Inter-Bold.otf",
    "/usr/share/fonts/opentype/inter/InterDisplay-Bold.otf",
    "/usr/share/fonts/truetype/inter/Inter-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
constexpr const char* kIconCandidates[] = {
    "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
    "/usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf",
    "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf",
};

// Latin-1 and Latin Extended-A (player names such as "Işık"), dashes, quotes and the ellipsis.
constexpr ImWchar kTextRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027, 0};

template <size_t N>
std::string FirstExisting(const char* const (&candidates)[N]) {
    std::error_code ec;
    for (const char* path : candidates) {
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

// The whole file, or nothing when it cannot be read.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

UiFonts& UiFonts::Of(World& world) { return world.FindOrEmplace<UiFonts>(); }

UiFonts::UiFonts() {
    atlas_.TexDesiredWidth = 2048;
    // The texture is as tall as the glyphs need, not the next power of two.
    atlas_.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    regularPath_ = FirstExisting(kRegularCandidates);
    boldPath_ = FirstExisting(kBoldCandidates);
    iconPath_ = FirstExisting(kIconCandidates);
    if (regularPath_.empty() && !boldPath_.empty()) regularPath_ = boldPath_;
    if (boldPath_.empty() && !regularPath_.empty()) boldPath_ = regularPath_;
    if (iconPath_.empty()) Log::Warning("ui: no Font Awesome file found; icons will not show");
    for (const IconGlyphs::Entry& e : IconGlyphs::All()) {
        const auto c = static_cast<ImWchar>(e.codepoint);
        if (std::find(iconRanges_.begin(), iconRanges_.end(), c) != iconRanges_.end()) continue;
        iconRanges_.push_back(c);
        iconRanges_.push_back(c);
    }
    iconRanges_.push_back(0);
    if (regularPath_.empty()) {
        Log::Warning("ui: no text font file found; using the built-in font");
        AddBuiltIn();
    } else {
        AddFaces();
        for (const auto& face : fonts_) {
            if (std::find(face.begin(), face.end(), nullptr) != face.end()) {
                Log::Warning("ui: a font file could not be opened; using the built-in font");
                AddBuiltIn();
                break;
            }
        }
    }
}

ImFont* UiFonts::AddFromFile(const std::string& path, float size, ImFontConfig config, const ImWchar* ranges) {
    auto it = std::find_if(files_.begin(), files_.end(), [&](const FontFile& f) { return f.path == path; });
    if (it == files_.end()) it = files_.insert(files_.end(), FontFile{path, ReadFile(path)});
    if (it->bytes.empty()) return nullptr;
    // Every size of a face reads the one copy of its file, which this object keeps.
    config.FontDataOwnedByAtlas = false;
    return atlas_.AddFontFromMemoryTTF(it->bytes.data(), static_cast<int>(it->bytes.size()), size, &config, ranges);
}

void UiFonts::AddFaces() {
    const std::string* paths[2] = {&regularPath_, &boldPath_};
    for (int face = 0; face < 2; ++face) {
        for (size_t s = 0; s < kSizes.size(); ++s) {
            const float size = kSizes[s];
            ImFontConfig text;
            // Large sizes are scaled down, never up, so sub-pixel oversampling only pays at the smallest.
            text.OversampleH = s == 0 ? 2 : 1;
            text.OversampleV = 1;
            ImFont* font = AddFromFile(*paths[face], size, text, kTextRanges);
            if (font && !iconPath_.empty()) {
                ImFontConfig icons;
                icons.MergeMode = true;
                icons.OversampleH = text.OversampleH;
                icons.OversampleV = 1;
                icons.GlyphMinAdvanceX = size;
                AddFromFile(iconPath_, size * 0.9f, icons, iconRanges_.data());
            }
            fonts_[face][s] = font;
        }
    }
}

void UiFonts::AddBuiltIn() {
    atlas_.Clear();
    ImFont* font = atlas_.AddFontDefault();
    for (auto& face : fonts_) face.fill(font);
    fallback_ = true;
}

bool UiFonts::EnsureBuilt() {
    if (built_) return true;
    // The renderer's backend may have built it already while making its texture; building
    // again would drop the texture id it set.
    if (atlas_.IsBuilt()) {
        built_ = true;
        return true;
    }
    if (!atlas_.Build()) {
        Log::Warning("ui: the font files could not be read; using the built-in font");
        AddBuiltIn();
        if (!atlas_.Build()) return false;
    }
    built_ = true;
    return true;
}

ImFont* UiFonts::Pick(bool bold, float pixelSize) const {
    const auto& face = fonts_[bold ? 1 : 0];
    for (size_t s = 0; s < kSizes.size(); ++s) {
        if (kSizes[s] >= pixelSize) return face[s];
    }
    return face.back();
}

}  // namespace engine
