/*
 * Loads a WAV file whole and turns its audio into interleaved floats that tests can measure. Read
 * checks the RIFF/WAVE header and then walks the chunks: the format chunk sets channels, rate and
 * sample type, and the first data chunk is converted with them and ends the walk, so the format
 * has to come first. Each failure returns no value and leaves its reason in the error string.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

// A WAV file read back as interleaved float samples. Reads what OpenAL Soft's wave driver
// writes: 16-bit integer or 32-bit float PCM, plain or WAVE_FORMAT_EXTENSIBLE.
struct WavFile {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved, -1..1

    // A frame is one sample per channel: 88200 stereo samples are 44100 frames. With no channels
    // set it returns 0 and avoids the division.
    [[nodiscard]] std::size_t Frames() const {
        return channels ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }

    // Empty with `error` set when the file is missing or not a WAV this can read.
    static std::optional<WavFile> Read(const std::filesystem::path& path, std::string& error) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "cannot open " + path.string();
            return std::nullopt;
        }
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Joins bytes low first, as RIFF stores them, whatever the host's byte order: 0x44 0xAC
        // becomes 0xAC44, or 44100.
        auto u16 = [&](std::size_t at) { return static_cast<unsigned>(bytes[at] | (bytes[at + 1] << 8)); };
        auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
        // The length test comes first so that the comparisons stay inside the buffer.
        if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
            std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
            error = path.string() + " is not a RIFF/WAVE file";
            return std::nullopt;
        }
        WavFile wav;
        unsigned format = 0, bits = 0;
        std::size_t at = 12;
        while (at + 8 <= bytes.size()) {
            const std::string id(reinterpret_cast<const char*>(bytes.data() + at), 4);
            std::size_t size = u32(at + 4);
            const std::size_t body = at + 8;
            if (id == "fmt " && body + 16 <= bytes.size()) {
                format = u16(body);
                wav.channels = static_cast<int>(u16(body + 2));
                wav.sampleRate = static_cast<int>(u32(body + 4));
                bits = u16(body + 14);
                if (format == 0xFFFE && size >= 26) format = u16(body + 24);  // the sub-format's tag
            } else if (id == "data") {
                // A writer that did not close cleanly leaves the size at 0: take the rest.
                if (size == 0 || body + size > bytes.size()) size = bytes.size() - body;
                const bool isFloat = format == 3 && bits == 32;
                const bool isInt16 = format == 1 && bits == 16;
                if (!isFloat && !isInt16) {
                    error = "unsupported WAV sample format " + std::to_string(format) + "/" + std::to_string(bits);
                    return std::nullopt;
                }
                const std::size_t width = bits / 8;
                // Stops before an incomplete sample at the end of the data.
                for (std::size_t i = body; i + width <= body + size; i += width) {
                    if (isFloat) {
                        float f;
                        std::uint32_t raw = u32(i);
                        // Copies the bit pattern; a plain cast would convert the integer's value
                        // instead.
                        std::memcpy(&f, &raw, sizeof f);
                        wav.samples.push_back(f);
                    } else {
                        // The signed cast restores negative samples: 0x8000 becomes -32768 and so
                        // exactly -1, while 0x7FFF ends just below 1.
                        wav.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(i))) / 32768.0f);
                    }
                }
                if (wav.channels <= 0) {
                    error = "WAV data before its format";
                    return std::nullopt;
                }
                return wav;
            }
            // Chunks are padded to an even length: a body of 5 bytes at 20 puts the next chunk at
            // 26.
            at = body + size + (size & 1);
        }
        error = path.string() + " holds no audio data";
        return std::nullopt;
    }
};

}  // namespace engine::test
