#include "engine/render/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Pictures beyond this on a side are not ours: it keeps a damaged header from asking for
// gigabytes before the pixel data proves it wrong.
constexpr uint32_t kMaxSide = 1u << 15;
constexpr size_t kMessageSize = 160;

// libpng reports a fatal error by calling back and never returning; the handler keeps the
// text and jumps back to the setjmp of the step that was running. Only the steps between
// setjmp and the end of their function may be jumped over, so they hold nothing that needs
// a destructor; anything that allocates happens outside them.
struct Session {
    std::span<const uint8_t> input;
    size_t at = 0;
    std::vector<uint8_t>* output = nullptr;
    char message[kMessageSize] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* session = static_cast<Session*>(png_get_error_ptr(png));
    std::strncpy(session->message, message, kMessageSize - 1);
    png_longjmp(png, 1);
}

// Warnings (a damaged text chunk, an odd gamma) do not stop a picture from loading.
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, size_t count) {
    auto* session = static_cast<Session*>(png_get_io_ptr(png));
    if (session->input.size() - session->at < count) png_error(png, "PNG file is cut short");
    std::memcpy(out, session->input.data() + session->at, count);
    session->at += count;
}

void WriteBytes(png_structp png, png_bytep data, size_t count) {
    auto* session = static_cast<Session*>(png_get_io_ptr(png));
    session->output->insert(session->output->end(), data, data + count);
}

void Flush(png_structp) {}

// Reads the header and asks for every kind of file to arrive as 8-bit RGBA: palettes and
// grey of 1 to 16 bits expanded, a transparent colour turned into alpha, 16-bit channels
// scaled with rounding, opaque files given full alpha, interlaced passes merged.
bool ReadHeader(png_structp png, png_infop info, uint32_t& width, uint32_t& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t{width} * 4) png_error(png, "PNG pixels do not convert to RGBA");
    return true;
}

bool ReadPixels(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

bool WritePicture(png_structp png, png_infop info, uint32_t width, uint32_t height, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// Rows of a picture as libpng wants them: one pointer per row, top row first.
template <class Byte>
std::vector<Byte*> RowPointers(Byte* pixels, uint32_t width, uint32_t height) {
    std::vector<Byte*> rows(height);
    for (uint32_t y = 0; y < height; ++y) rows[y] = pixels + size_t{y} * width * 4;
    return rows;
}

}  // namespace

std::vector<uint8_t> Png::Encode(const Bitmap& image) {
    std::vector<uint8_t> out;
    Session session;
    session.output = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    png_set_write_fn(png, &session, WriteBytes, Flush);
    const auto width = static_cast<uint32_t>(image.Width());
    const auto height = static_cast<uint32_t>(image.Height());
    // libpng only reads through the row pointers; its interface is not const-correct.
    std::vector<png_bytep> rows = RowPointers(const_cast<uint8_t*>(image.Bytes().data()), width, height);
    if (!WritePicture(png, info, width, height, rows.data())) out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

std::optional<Bitmap> Png::Decode(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        Fail(error, "not a PNG file");
        return std::nullopt;
    }
    Session session;
    session.input = bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        Fail(error, "out of memory for the PNG reader");
        return std::nullopt;
    }
    png_set_read_fn(png, &session, ReadBytes);
    png_set_user_limits(png, kMaxSide, kMaxSide);

    std::optional<Bitmap> image;
    uint32_t width = 0;
    uint32_t height = 0;
    if (ReadHeader(png, info, width, height)) {
        image.emplace(static_cast<int>(width), static_cast<int>(height));
        std::vector<png_bytep> rows = RowPointers(image->MutableBytes().data(), width, height);
        if (!ReadPixels(png, info, rows.data())) image.reset();
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!image) Fail(error, session.message);
    return image;
}

bool Png::Save(const std::string& path, const Bitmap& image, std::string* error) {
    const std::vector<uint8_t> bytes = Encode(image);
    if (bytes.empty()) return Fail(error, "cannot encode the picture");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Fail(error, "cannot open the file for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) return Fail(error, "cannot write the file");
    return true;
}

std::optional<Bitmap> Png::Load(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Fail(error, "cannot open the file");
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Decode(bytes, error);
}

}  // namespace engine
