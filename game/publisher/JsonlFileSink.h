#pragma once

#include <filesystem>
#include <functional>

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
    // Called after each line reaches the file, for a file that must then be copied out (the
    // browser keeps its files in memory until they are saved to IndexedDB).
    void OnWritten(std::function<void()> callback) { onWritten = std::move(callback); }

private:
    std::filesystem::path file;
    engine::LineFile out;
    bool failureReported = false;
    std::function<void()> onWritten;
};

}  // namespace game
