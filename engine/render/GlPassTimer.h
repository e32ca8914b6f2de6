#pragma once

#include <array>

#include "engine/render/PassTimes.h"

namespace engine {

// Times the renderer's passes with GL timer queries. Results are read a few frames late,
// when the driver has them, so timing never waits for the GPU to finish a frame.
class GlPassTimer {
public:
    GlPassTimer() = default;
    ~GlPassTimer();
    GlPassTimer(const GlPassTimer&) = delete;
    GlPassTimer& operator=(const GlPassTimer&) = delete;

    // Off, Begin and End do nothing; the queries are made the first frame it is on.
    void FrameBegin(bool enabled);
    void Begin(RenderPass pass);
    void End();

    [[nodiscard]] const PassTimes& Times() const { return times_; }

private:
    // Frames of queries in flight: llvmpipe and hardware drivers alike finish a frame
    // within this many.
    static constexpr int kFramesInFlight = 4;

    void Collect(int slot);

    std::array<std::array<unsigned, kRenderPassCount>, kFramesInFlight> queries_{};
    std::array<std::array<bool, kRenderPassCount>, kFramesInFlight> issued_{};
    std::array<bool, kFramesInFlight> pending_{};
    int slot_ = 0;
    bool enabled_ = false;
    bool made_ = false;
    int open_ = -1;
    PassTimes times_;
};

}  // namespace engine
