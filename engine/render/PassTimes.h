#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The stretches of a frame the renderer times on the GPU, in drawing order.
enum class RenderPass { Shadow, Opaque, Outline, Sky, Transparent, Stream, MotionBlur, Present, Ui, Count };

inline constexpr size_t kRenderPassCount = static_cast<size_t>(RenderPass::Count);
inline constexpr std::array<std::string_view, kRenderPassCount> kRenderPassNames{
    "shadow", "opaque", "outline", "sky", "transparent", "stream", "blur", "present", "ui"};

// What each pass cost on average over the frames timed. A software rasteriser runs the
// passes on several threads at once, so the figures overlap and do not add up to a frame.
class PassTimes {
public:
    void Add(RenderPass pass, uint64_t nanoseconds);
    // Counts one timed frame; averages are per counted frame, so a pass skipped in a frame
    // (no sky, no blur) weighs in at nothing there.
    void FrameCounted() { ++frames_; }

    [[nodiscard]] int Frames() const { return frames_; }
    [[nodiscard]] double AverageMs(RenderPass pass) const;
    // "gpu ms over N frames: shadow 3.1 opaque 8.2 …"; passes never timed are left out.
    [[nodiscard]] std::string Line() const;

private:
    std::array<uint64_t, kRenderPassCount> totals_{};
    std::array<bool, kRenderPassCount> seen_{};
    int frames_ = 0;
};

}  // namespace engine
