/*
 * Writes events as JSON lines and warns once per run of failed writes.
 */
#include "game/publisher/JsonlFileSink.h"

#include <utility>

#include "engine/core/Log.h"

namespace game {

// Plain `file` here is the parameter, already moved from, so `out` opens the member, which is
// declared first and therefore ready.
JsonlFileSink::JsonlFileSink(std::filesystem::path file) : file(std::move(file)), out(this->file) {
    if (!out.IsOpen()) engine::Log::Warning("analytics events are not recorded: " + out.Problem());
}

void JsonlFileSink::Send(const AnalyticsEvent& event) {
    if (!out.IsOpen()) return;
    if (out.Append(event.ToJsonLine())) {
        // A success rearms the warning for the next run of failures.
        failureReported = false;
        if (onWritten) onWritten();
        return;
    }
    if (failureReported) return;
    failureReported = true;
    engine::Log::Warning("analytics events are being lost: " + file.string() + ": " + out.Problem() +
                         "; further failures are not reported until a write succeeds");
}

}  // namespace game
