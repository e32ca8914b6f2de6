#pragma once

#include <string>
#include <vector>

namespace game {

// The install-attribution service: the game only ever tracks an event by its token. Locally
// the tokens are kept and logged, so a run shows which milestones it reported.
class AttributionTracker {
public:
    virtual ~AttributionTracker() = default;
    virtual void TrackEvent(const std::string& token);

    [[nodiscard]] const std::vector<std::string>& Tracked() const { return tracked; }

private:
    std::vector<std::string> tracked;
};

}  // namespace game
