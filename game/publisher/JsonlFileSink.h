#pragma once

#include <filesystem>
#include <fstream>
#include <functional>

#include "game/publisher/AnalyticsSink.h"

namespace game {

// Appends one JSON line per event to a file (DATA_DIR/events.jsonl) and flushes it, so a
// crash loses at most the event being written. A file that cannot be opened is reported once
// on stderr; the events are then dropped and the game plays on.
class JsonlFileSink final : public AnalyticsSink {
public:
    explicit JsonlFileSink(std::filesystem::path file);

    void Send(const AnalyticsEvent& event) override;
    [[nodiscard]] bool IsOpen() const { return out.is_open(); }
    // Called after each line reaches the file, for a file that must then be copied out (the
    // browser keeps its files in memory until they are saved to IndexedDB).
    void OnWritten(std::function<void()> callback) { onWritten = std::move(callback); }

private:
    std::filesystem::path file;
    std::ofstream out;
    std::function<void()> onWritten;
};

}  // namespace game
