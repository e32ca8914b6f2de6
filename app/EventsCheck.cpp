/*
 * Checks an events file one line at a time, printing problems as they are met and the totals per
 * name at the end.
 */
#include "app/EventsCheck.h"

#include <fstream>
#include <map>
#include <ostream>
#include <string>

#include "game/ads/AnalyticsEvents.h"
#include "game/publisher/AnalyticsEvent.h"

namespace app {

int CheckEventsFile(const std::filesystem::path& file, std::ostream& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out << "redline: cannot read " << file.string() << "\n";
        return 2;
    }
    std::map<std::string, int> counts;
    int lines = 0;
    int problems = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines are skipped, so reported numbers match the file.
        ++lines;
        if (line.empty()) continue;
        std::string error;
        const auto event = game::AnalyticsEvent::FromJsonLine(line, &error);
        // A line that does not parse reports the parser's error, a parsed one whatever the
        // register objects to.
        std::string problem = event ? game::AnalyticsEvents::Problem(*event) : error;
        if (!problem.empty()) {
            ++problems;
            out << "line " << lines << ": " << problem << "\n";
        }
        // An event with a problem is still counted if it parsed, so the totals can overlap.
        if (event) ++counts[event->name];
    }
    int events = 0;
    for (const auto& [name, count] : counts) {
        out << count << " " << name << "\n";
        events += count;
    }
    out << events << " events, " << counts.size() << " names, " << problems << " problems\n";
    return problems == 0 ? 0 : 1;
}

}  // namespace app
