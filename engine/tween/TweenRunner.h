#pragma once

#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class World;

// Owns every tween of a world and advances them after the frame's Updates and routines, each in
// scaled or real time. Tweens added while the runner is stepping (from a completion, say) take
// their first step on the next frame; tweens killed at any time are dropped before the next
// step. Running tweens are stepped without allocating. Tweens outlive scene loads; those linked
// to an object of the old scene end with it.
//
// The application adds the runner when it creates the world; Of() adds one on first use for
// tools and tests, which must not happen inside another subsystem's hook.
class TweenRunner final : public Subsystem {
public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    [[nodiscard]] static TweenRunner& Of(World& world);
    // The runner of World::Current().
    [[nodiscard]] static TweenRunner& Current();

    TweenHandle Add(std::shared_ptr<Tween> tween);

    void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;

    // Kills (or completes, in order of creation) every active tween whose target is `target`;
    // returns how many. Tweens created by those completions are left alone.
    int KillTweensOf(const void* target, bool complete = false);
    int KillAll(bool complete = false);

    // Active tweens (waiting, running or paused).
    [[nodiscard]] int Count() const;
    [[nodiscard]] int CountOf(const void* target) const;

private:
    template <class Fn>
    int KillMatching(Fn&& matches, bool complete);

    std::vector<std::shared_ptr<Tween>> tweens_;
    // Added since the last step; joins tweens_ at the start of the next one.
    std::vector<std::shared_ptr<Tween>> incoming_;
};

}  // namespace engine
