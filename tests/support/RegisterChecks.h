#pragma once

#include <gtest/gtest.h>

#include "game/ads/AnalyticsEvents.h"
#include "game/publisher/TuningKeys.h"
#include "game/publisher/MemoryAnalyticsSink.h"
#include "game/publisher/RemoteConfig.h"

namespace game::test {

// What a scene test sent and read must be in the registers: an event of another name or with
// a parameter of another kind, or a tuning read with another kind or default than registered,
// fails the test that caused it.
inline void ExpectOnlyRegisteredEventsAndReads(const MemoryAnalyticsSink& events, const RemoteConfig& tuning) {
    for (const AnalyticsEvent& event : events.Events()) {
        EXPECT_EQ(AnalyticsEvents::Problem(event), "") << event.ToJsonLine();
    }
    for (const TuningReadRecord& read : tuning.Reads()) {
        EXPECT_EQ(TuningKeys::Problem(read.key, read.kind, read.defaultText), "");
    }
}

}  // namespace game::test
