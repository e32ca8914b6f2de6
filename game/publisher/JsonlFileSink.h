#pragma once

#include <filesystem>

#include "engine/storage/LineFile.h"
#include "game/publisher/AnalyticsSink.h"

namespace game {

// Appends one JSON line per event to a file (DATA_DIR/events.jsonl), each written whole before
// Send returns, so a crash loses at most the event being written and a full disk leaves no
// half line. A file that cannot be opened, or is not a regular file (a FIFO, a link to a
// device), is reported once on stderr and the events are dropped; a write that fails is
// reported once until one succeeds again. The game plays on either way.
class JsonlFileSink final : public AnalyticsSink {
public:
    explicit JsonlFileSink(std::filesystem::path file);

    void Send(const AnalyticsEvent& event) override;
    [[nodiscard]] bool IsOpen() const { return out.IsOpen(); }

private:
    std::filesystem::path file;
    engine::LineFile out;
    bool failureReported = false;
};

}  // namespace game
