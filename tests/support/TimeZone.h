#pragma once

#include <cstdlib>
#include <ctime>

namespace test {

// Stamps carry the zone's offset, so a test that compares stamp texts runs in a zone it names
// rather than the machine's. Process-wide; ctest runs each test in a process of its own.
inline void UseTimeZone(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
}

}  // namespace test
