#include "engine/render/GlPassTimer.h"

#include "engine/platform/GlApi.h"

#include <cstdint>

namespace engine {

#if REDLINE_GLES
// WebGL 2 has timer queries only through an extension that browsers withhold (they would
// time the page's other work), so its passes go untimed and report no figures. The query
// slots are then never used.
#pragma clang diagnostic ignored "-Wunused-private-field"
GlPassTimer::~GlPassTimer() = default;
void GlPassTimer::FrameBegin(bool) { enabled_ = false; }
void GlPassTimer::Begin(RenderPass) {}
void GlPassTimer::End() {}
void GlPassTimer::Collect(int) {}
#else
namespace {
constexpr GLuint64 kLongestPassNs = 1'000'000'000;
}  // namespace

GlPassTimer::~GlPassTimer() {
    if (!made_) return;
    for (auto& frame : queries_) glDeleteQueries(static_cast<GLsizei>(frame.size()), frame.data());
}

void GlPassTimer::FrameBegin(bool enabled) {
    if (open_ >= 0) End();
    enabled_ = enabled;
    if (!enabled_) return;
    if (!made_) {
        for (auto& frame : queries_) glGenQueries(static_cast<GLsizei>(frame.size()), frame.data());
        made_ = true;
    }
    slot_ = (slot_ + 1) % kFramesInFlight;
    // This slot was last used kFramesInFlight frames ago; its results are taken before reuse.
    if (pending_[static_cast<size_t>(slot_)]) Collect(slot_);
    pending_[static_cast<size_t>(slot_)] = true;
}

void GlPassTimer::Begin(RenderPass pass) {
    if (!enabled_) return;
    if (open_ >= 0) End();
    const auto i = static_cast<size_t>(pass);
    glBeginQuery(GL_TIME_ELAPSED, queries_[static_cast<size_t>(slot_)][i]);
    issued_[static_cast<size_t>(slot_)][i] = true;
    open_ = static_cast<int>(i);
}

void GlPassTimer::End() {
    if (!enabled_ || open_ < 0) return;
    glEndQuery(GL_TIME_ELAPSED);
    open_ = -1;
}

void GlPassTimer::Collect(int slot) {
    const auto s = static_cast<size_t>(slot);
    for (size_t i = 0; i < kRenderPassCount; ++i) {
        if (!issued_[s][i]) continue;
        // Waits only if the driver is more than kFramesInFlight frames behind.
        GLuint64 ns = 0;
        glGetQueryObjectui64v(queries_[s][i], GL_QUERY_RESULT, &ns);
        // llvmpipe answers a query in which no tile was drawn (a frame with only a clear)
        // with the time since boot; no pass of one frame takes a second.
        if (ns < kLongestPassNs) times_.Add(static_cast<RenderPass>(i), static_cast<uint64_t>(ns));
        issued_[s][i] = false;
    }
    times_.FrameCounted();
    pending_[s] = false;
}

#endif

}  // namespace engine
