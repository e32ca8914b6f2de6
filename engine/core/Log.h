#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Debug lines are the developer's traces (a payout's inputs, an advert shown); they reach
// stderr only when verbose is on.
enum class LogLevel { Info, Warning, Error, Debug };

// Plain diagnostic lines on stderr; tests can take them instead.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void Debug(std::string_view line);
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    // Replaces the sink; an empty function restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    static void SetQuiet(bool quiet);
    static void SetVerbose(bool verbose);
};

}  // namespace engine
