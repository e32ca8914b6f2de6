#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine::test {

// Sends everything OpenAL Soft plays in this test process to a WAV file instead of a sound
// card, so OpenAL tests run the same on a machine without one and never wait on hardware.
// OpenAL Soft reads ALSOFT_DRIVERS and ALSOFT_CONF once, at its first use in the process:
// every test that opens an OpenAL device calls Instance() first, and the file is the same
// for the whole process (each device that opens rewrites it).
class WaveDriver {
public:
    static const WaveDriver& Instance() {
        static const WaveDriver driver;
        return driver;
    }

    [[nodiscard]] const std::filesystem::path& Output() const { return output_; }

    ~WaveDriver() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    WaveDriver() {
        std::string pattern = (std::filesystem::temp_directory_path() / "redline-audio-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        folder_ = pattern;
        output_ = folder_ / "out.wav";
        const std::filesystem::path config = folder_ / "alsoft.conf";
        std::ofstream(config) << "[general]\n"
                                 "frequency = 44100\n"
                                 "channels = stereo\n"
                                 "stereo-mode = speakers\n"
                                 "hrtf = false\n"
                                 "[wave]\n"
                                 "file = "
                              << output_.string() << "\n";
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        ::setenv("ALSOFT_CONF", config.c_str(), 1);
    }

    std::filesystem::path folder_;
    std::filesystem::path output_;
};

}  // namespace engine::test
