#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

// `redline --check-events FILE`: reads an events file line by line and holds every event
// against the analytics register. Prints one line per problem, then the count of each event
// name and a summary. Returns 0 when every line is a registered event, 1 when some are not,
// 2 when the file cannot be read.
int CheckEventsFile(const std::filesystem::path& file, std::ostream& out);

}  // namespace app
