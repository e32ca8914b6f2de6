#include "engine/ui/UiFonts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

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
// The icons' numbers in their own fonts. Dear ImGui treats some low code points as text when
// it builds a glyph table (the tab is made a copy of the space, 32), so numbering from 1 drew
// the 32nd icon in place of the 9th; from U+0100 none of them is special.
constexpr unsigned kFirstIconId = 0x0100;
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
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    if (size <= 0) return {};
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
    return bytes;
}

// Large sizes are scaled down, never up, so sub-pixel oversampling only pays at the smallest.
ImFontConfig SizeConfig(size_t sizeIndex) {
    ImFontConfig config;
    config.OversampleH = sizeIndex == 0 ? 2 : 1;
    config.OversampleV = 1;
    // The atlas takes its own copy of the file's bytes.
    config.FontDataOwnedByAtlas = false;
    return config;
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
    for (const IconGlyphs::Entry& e : IconGlyphs::All()) iconCodes_.push_back(static_cast<ImWchar>(e.codepoint));
    std::sort(iconCodes_.begin(), iconCodes_.end());
    iconCodes_.erase(std::unique(iconCodes_.begin(), iconCodes_.end()), iconCodes_.end());
    for (const ImWchar c : iconCodes_) {
        iconRanges_.push_back(c);
        iconRanges_.push_back(c);
    }
    iconRanges_.push_back(0);
    if (regularPath_.empty()) {
        Log::Warning("ui: no text font file found; using the built-in font");
        AddBuiltIn();
        return;
    }
    fonts_ = AddFaces(atlas_);
    for (const auto& face : fonts_.text) {
        if (std::find(face.begin(), face.end(), nullptr) != face.end()) {
            Log::Warning("ui: a font file could not be opened; using the built-in font");
            AddBuiltIn();
            break;
        }
    }
}

UiFonts::Faces UiFonts::AddFaces(ImFontAtlas& atlas) const {
    const std::vector<unsigned char> text[2] = {ReadFile(regularPath_), ReadFile(boldPath_)};
    const std::vector<unsigned char> icons = ReadFile(iconPath_);
    auto add = [&](const std::vector<unsigned char>& bytes, float size, ImFontConfig config,
                   const ImWchar* ranges) -> ImFont* {
        if (bytes.empty()) return nullptr;
        return atlas.AddFontFromMemoryTTF(const_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                                          size, &config, ranges);
    };
    Faces faces;
    for (int face = 0; face < 2; ++face) {
        for (size_t s = 0; s < kSizes.size(); ++s) {
            // The regular face only sets small print (a field's placeholder, the debug overlay):
            // its largest size would be a third of the atlas for text never drawn that large.
            const bool largestRegular = face == 0 && s + 1 == kSizes.size();
            faces.text[face][s] =
                largestRegular ? faces.text[face][s - 1] : add(text[face], kSizes[s], SizeConfig(s), kTextRanges);
        }
    }
    // Icons fill nine tenths of the line, as beside a caption of the same size.
    for (size_t s = 0; s < kSizes.size(); ++s) {
        faces.icons[s] = add(icons, kSizes[s] * 0.9f, SizeConfig(s), iconRanges_.data());
    }
    return faces;
}

void UiFonts::AddBuiltIn() {
    atlas_.Clear();
    ImFont* font = atlas_.AddFontDefault();
    fonts_ = {};
    for (auto& face : fonts_.text) face.fill(font);
    fallback_ = true;
}

bool UiFonts::EnsureBuilt() {
    if (built_) {
        // No renderer holds the atlas any more and the last one freed the pixels.
        if (!atlas_.TexID && !atlas_.TexPixelsAlpha8 && !atlas_.TexPixelsRGBA32 && !lost_) lost_ = !Rasterise();
        return true;
    }
    // The renderer's backend may have built it already while making its texture; building
    // again would drop the texture id it set.
    if (!atlas_.IsBuilt() && !atlas_.Build()) {
        Log::Warning("ui: the font files could not be read; using the built-in font");
        AddBuiltIn();
        if (!atlas_.Build()) return false;
    }
    built_ = true;
    Settle();
    return true;
}

void UiFonts::Settle() {
    for (ImFont* font : fonts_.icons) {
        if (!font || font->Glyphs.empty()) continue;
        for (ImFontGlyph& g : font->Glyphs) {
            const auto it = std::lower_bound(iconCodes_.begin(), iconCodes_.end(), static_cast<ImWchar>(g.Codepoint));
            if (it != iconCodes_.end() && *it == g.Codepoint)
                g.Codepoint = kFirstIconId + static_cast<unsigned>(it - iconCodes_.begin());
        }
        font->BuildLookupTable();
    }
    atlas_.ClearInputData();
    // Cleared with the input, though the pixels and the fonts still match.
    atlas_.TexReady = true;
    settled_ = true;
}

bool UiFonts::Rasterise() {
    ImFontAtlas fresh;
    fresh.TexDesiredWidth = atlas_.TexDesiredWidth;
    fresh.Flags = atlas_.Flags;
    if (fallback_) {
        fresh.AddFontDefault();
    } else {
        (void)AddFaces(fresh);
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    fresh.GetTexDataAsAlpha8(&pixels, &width, &height);
    // The same files packed the same way give the same picture; anything else would draw
    // the wrong glyphs.
    if (!pixels || width != atlas_.TexWidth || height != atlas_.TexHeight) {
        Log::Error("ui: the font atlas could not be made again; text will not show");
        return false;
    }
    atlas_.TexPixelsAlpha8 = fresh.TexPixelsAlpha8;
    fresh.TexPixelsAlpha8 = nullptr;
    return true;
}

size_t UiFonts::SizeIndex(float pixelSize) {
    for (size_t s = 0; s < kSizes.size(); ++s) {
        if (kSizes[s] >= pixelSize) return s;
    }
    return kSizes.size() - 1;
}

ImFont* UiFonts::Pick(bool bold, float pixelSize) const { return fonts_.text[bold ? 1 : 0][SizeIndex(pixelSize)]; }

const ImFontGlyph* UiFonts::IconGlyph(unsigned codepoint, float pixelSize) const {
    const ImFont* font = fonts_.icons[SizeIndex(pixelSize)];
    if (!settled_ || !font) return nullptr;
    const auto it = std::lower_bound(iconCodes_.begin(), iconCodes_.end(), codepoint);
    if (it == iconCodes_.end() || *it != codepoint) return nullptr;
    return font->FindGlyphNoFallback(static_cast<ImWchar>(kFirstIconId + (it - iconCodes_.begin())));
}

}  // namespace engine
