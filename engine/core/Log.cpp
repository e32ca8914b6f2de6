/*
 * Sends log lines from the whole process to one installed sink or, without one, to stderr with a
 * level prefix. Quiet and verbose filter only the stderr path, so a sink also receives the Info
 * and Debug lines they would drop.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

// The process has one stderr, so the log keeps one sink for every world; the lock makes
// swapping it safe while worlds on other threads write lines.
struct SinkState {
    // Recursive because Write calls the sink with the lock held: a sink that logs comes back here
    // on the same thread and would block itself on a plain mutex.
    std::recursive_mutex lock;
    Log::Sink sink;
    bool quiet = false;
    bool verbose = false;
};

SinkState& TheSink() {
    static SinkState sink;
    return sink;
}

void Write(LogLevel level, std::string_view line) {
    SinkState& s = TheSink();
    const std::lock_guard guard(s.lock);
    if (s.sink) {
        s.sink(level, line);
        return;
    }
    if (s.quiet && level == LogLevel::Info) return;
    if (!s.verbose && level == LogLevel::Debug) return;
    // Indexed by the LogLevel value, so the order must follow the enum: Error is 2 and picks
    // "error: ".
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: ", "debug: "};
    std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

}  // namespace

void Log::Debug(std::string_view line) { Write(LogLevel::Debug, line); }
void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }
Log::Sink Log::SetSink(Sink sink) {
    auto& s = TheSink();
    const std::lock_guard guard(s.lock);
    return std::exchange(s.sink, std::move(sink));
}
void Log::SetQuiet(bool quiet) {
    auto& s = TheSink();
    const std::lock_guard guard(s.lock);
    s.quiet = quiet;
}
void Log::SetVerbose(bool verbose) {
    auto& s = TheSink();
    const std::lock_guard guard(s.lock);
    s.verbose = verbose;
}

}  // namespace engine
