/*
 * Checks writing and reading of PNG images. The encoder's bytes are taken apart by hand and with
 * zlib, so a mistake shared by encoder and decoder cannot cancel out. The decoder is then run on
 * encoder output, on files from other programs, on damaged data and through the disk. Pattern
 * supplies most of the images and U32 reads the numbers. Fixed offsets follow the file layout: 8
 * signature bytes, 25 for the IHDR chunk, then in the encoder's output the IDAT chunk at 33.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/render/Png.h"

namespace engine {
namespace {

// PNG stores numbers highest byte first. Bytes are widened to unsigned before the shift, since a
// plain byte becomes a signed int and a shift by 24 could reach its sign bit. The caller must make
// sure that at + 3 lies inside the vector.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Gradients, flat runs, noise and transparency: every filter gets chosen somewhere.
Bitmap Pattern(int w, int h) {
    Bitmap image(w, h);
    // A fixed seed, so every run tests the same pixels.
    uint32_t noise = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Relies on unsigned arithmetic wrapping at 32 bits. It advances for every pixel,
            // whether or not the pixel uses the noise.
            noise = noise * 1103515245u + 12345u;
            // The top byte is taken because the low bits of such a generator repeat after short
            // periods.
            const uint8_t n = static_cast<uint8_t>(noise >> 24);
            // Integer division sets the bands: at width 37, columns 0 to 11 have a constant red
            // and 25 to 36 a noisy blue. At width 1 no column is flat.
            const bool flat = x < w / 3;
            // x and y stay below w and h, so the scaled values never pass 254. Alpha starts at 0
            // in the corner, so a round trip must also keep the colour of fully transparent
            // pixels.
            image.Set(x, y,
                      {static_cast<uint8_t>(flat ? 40 : x * 255 / w), static_cast<uint8_t>(y * 255 / h),
                       static_cast<uint8_t>(x > 2 * w / 3 ? n : 128), static_cast<uint8_t>((x + y) % 256)});
        }
    }
    return image;
}

TEST(PngTest, EncodedFileHasAValidHeaderAndChunkCrcs) {
    const std::vector<uint8_t> file = Png::Encode(Pattern(37, 11));
    const std::array<uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 25 bytes are IHDR's length, type, 13 data bytes and CRC. Stopping here keeps the fixed
    // reads below inside the file.
    ASSERT_GT(file.size(), 8u + 25u);
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
    EXPECT_EQ(U32(file, 8), 13u);
    EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), "IHDR");
    EXPECT_EQ(U32(file, 16), 37u);
    EXPECT_EQ(U32(file, 20), 11u);
    EXPECT_EQ(file[24], 8);  // bit depth
    EXPECT_EQ(file[25], 6);  // RGBA
    // Walk every chunk and check its CRC independently with zlib.
    size_t at = 8;
    std::vector<std::string> types;
    // Every chunk has 12 bytes around its data: 4 each for length, type and CRC.
    while (at + 12 <= file.size()) {
        const uint32_t length = U32(file, at);
        // The CRC covers type and data but not the length field, hence the start at + 4 and the 4
        // extra bytes.
        const uint32_t crc = static_cast<uint32_t>(crc32(0L, file.data() + at + 4, length + 4));
        EXPECT_EQ(U32(file, at + 8 + length), crc);
        types.emplace_back(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8);
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size());
    // One IDAT is expected; the next test depends on that when it inflates a single chunk.
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

TEST(PngTest, PixelDataInflatesToFilteredRows) {
    const Bitmap image = Pattern(20, 7);
    const std::vector<uint8_t> file = Png::Encode(image);
    const uint32_t idatLength = U32(file, 33);
    ASSERT_EQ(std::string(file.begin() + 37, file.begin() + 41), "IDAT");
    // Each row is a filter byte followed by 20 * 4 pixel bytes, so 7 * 81 = 567.
    std::vector<uint8_t> raw(7 * (1 + 20 * 4));
    // Goes in as the buffer's capacity and comes back as the number of bytes written. Too much
    // data makes uncompress fail; too little shows in the comparison below.
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, file.data() + 41, idatLength), Z_OK);
    EXPECT_EQ(rawSize, raw.size());
    // PNG defines filter types 0 to 4 for this method, and the type is the first byte of its row.
    for (int y = 0; y < 7; ++y) EXPECT_LE(raw[static_cast<size_t>(y) * (1 + 20 * 4)], 4) << "row " << y;
}

TEST(PngTest, DecodeGivesBackTheEncodedPixels) {
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{64, 3}, std::pair{5, 40}, std::pair{300, 200}}) {
        const Bitmap image = Pattern(w, h);
        std::string error;
        const std::optional<Bitmap> back = Png::Decode(Png::Encode(image), &error);
        ASSERT_TRUE(back.has_value()) << error;
        EXPECT_EQ(back->Width(), w);
        EXPECT_EQ(back->Height(), h);
        EXPECT_EQ(back->Bytes(), image.Bytes()) << w << "x" << h;
    }
}

// A 2×2 RGB picture from another encoder (Python's zlib with hand-made rows using the
// Sub and Paeth filters): red, green / blue, white.
TEST(PngTest, DecodesRgbWithFiltersFromAnotherEncoder) {
    const std::vector<uint8_t> file = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                       0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02,
                                       0x00, 0x00, 0x00, 0xfd, 0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44,
                                       0x41, 0x54, 0x78, 0x9c, 0x63, 0xfc, 0xcf, 0xc0, 0xc0, 0xf8, 0x9f, 0x81, 0x85,
                                       0x91, 0xe1, 0x3f, 0x90, 0x05, 0x00, 0x1d, 0x2b, 0x04, 0x04, 0x85, 0x9a, 0x1d,
                                       0x05, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::string error;
    const std::optional<Bitmap> image = Png::Decode(file, &error);
    ASSERT_TRUE(image.has_value()) << error;
    // RGB carries no alpha, so the decoder has to fill in 255.
    EXPECT_EQ(image->Get(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(image->Get(1, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(image->Get(0, 1), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(image->Get(1, 1), (Color32{255, 255, 255, 255}));
}

TEST(PngTest, DamagedFilesAreRejectedWithAReason) {
    const std::vector<uint8_t> good = Png::Encode(Pattern(8, 8));
    struct Damage {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> flipped = good;
    // IDAT's data starts at 41, so this changes its fifth byte while the stored CRC stays as it
    // was.
    flipped[45] ^= 0x40;  // inside IDAT
    std::vector<uint8_t> notPng = good;
    notPng[1] = 'X';
    const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // A sound file that claims 40000 pixels across, its header CRC made to match.
    std::vector<uint8_t> huge = good;
    // The width fills bytes 16 to 19, and the upper two are already 0 for a width of 8. 40000
    // splits into 156 and 64, as 156 * 256 + 64.
    huge[18] = 40000 >> 8;
    huge[19] = 40000 & 0xFF;
    // Covers the 4 type bytes and 13 data bytes of IHDR; the result goes to offset 29, highest
    // byte first. With a matching checksum, the refusal has to come from another check.
    const uint32_t crc = static_cast<uint32_t>(crc32(0L, huge.data() + 12, 17));
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    for (const Damage& d : {Damage{"flipped bit", flipped}, Damage{"bad signature", notPng}, Damage{"cut short", cut},
                            Damage{"empty", {}}, Damage{"too wide", huge}}) {
        // New for each case, so a message from the case before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Png::Decode(d.bytes, &error).has_value()) << d.what;
        EXPECT_FALSE(error.empty()) << d.what;
    }
}

// Files as a paint program saves them (written by tests/engine/render/png/make-fixtures.sh).
// Each row says what kind of file it is, checked against its header so a regenerated
// fixture cannot quietly turn into an easier kind, and which pixels it must give.
TEST(PngTest, LoadsEveryKindOfFileAPaintProgramSaves) {
    const std::array<Color32, 4> colours{Color32{255, 0, 0, 255}, Color32{0, 255, 0, 255}, Color32{0, 0, 255, 128},
                                         Color32{255, 255, 255, 255}};
    // Row 0 repeats red, green, blue, white, and each further row starts two colours later.
    const auto colour = [&](int x, int y) { return colours[static_cast<size_t>((x + 2 * y) % 4)]; };
    const auto opaque = [&](int x, int y) {
        Color32 c = colour(x, y);
        c.a = 255;
        return c;
    };
    const auto grey = [](int x, int y) {
        // The largest value, at x = 8 and y = 6, is 224 + 18 = 242, so the level never overflows a
        // byte.
        const auto level = static_cast<uint8_t>(28 * x + 3 * y);
        return Color32{level, level, level, 255};
    };
    const auto greyAlpha = [&](int x, int y) {
        Color32 c = grey(x, y);
        c.a = static_cast<uint8_t>(255 - 20 * y);
        return c;
    };
    struct Fixture {
        const char* file;
        int bitDepth;
        int colourType;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
        bool interlaced;
        // The stored lambdas refer to local variables by reference, so a Fixture must not outlive
        // this test body.
        std::function<Color32(int, int)> pixel;
    };
    const Fixture fixtures[] = {
        {"palette.png", 2, 3, false, colour},  // with a transparency table
        {"rgba16.png", 16, 6, false, colour}, {"interlaced.png", 8, 2, true, opaque},
        {"grey.png", 8, 0, false, grey},      {"grey-alpha.png", 8, 4, false, greyAlpha},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.file);
        const std::string path = std::string(REDLINE_PNG_FIXTURES) + "/" + f.file;
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A missing file reads as empty and stops here; the size also covers the header bytes up
        // to 28 read next.
        ASSERT_GT(file.size(), 29u);
        EXPECT_EQ(file[24], f.bitDepth);
        EXPECT_EQ(file[25], f.colourType);
        EXPECT_EQ(file[28], f.interlaced ? 1 : 0);

        std::string error;
        const std::optional<Bitmap> image = Png::Decode(file, &error);
        ASSERT_TRUE(image.has_value()) << error;
        // Nine pixels at 2 bits take 18 bits, so a palette row ends partway through a byte.
        ASSERT_EQ(image->Width(), 9);
        ASSERT_EQ(image->Height(), 7);
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 9; ++x) EXPECT_EQ(image->Get(x, y), f.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(PngTest, SaveAndLoadThroughAFile) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "redline-png-test.png";
    const Bitmap image = Pattern(33, 17);
    ASSERT_TRUE(Png::Save(path.string(), image));
    const std::optional<Bitmap> back = Png::Load(path.string());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Bytes(), image.Bytes());
    // With the file gone, the same path serves as the missing-file case.
    std::filesystem::remove(path);
    std::string error;
    EXPECT_FALSE(Png::Load(path.string(), &error).has_value());
    EXPECT_FALSE(Png::Save("/nonexistent-folder/x.png", image, &error));
}

}  // namespace
}  // namespace engine
