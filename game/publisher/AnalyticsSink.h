#pragma once

#include "game/publisher/AnalyticsEvent.h"

namespace game {

// Where Oskalo's events go. Sending is fire-and-forget: a sink never reports back.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;

protected:
    AnalyticsSink() = default;
    AnalyticsSink(const AnalyticsSink&) = default;
    AnalyticsSink& operator=(const AnalyticsSink&) = default;
};

}  // namespace game
