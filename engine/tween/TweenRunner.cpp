#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "engine/core/World.h"

namespace engine {

TweenRunner& TweenRunner::Of(World& world) {
    if (TweenRunner* runner = world.GetSubsystem<TweenRunner>()) return *runner;
    return world.AddSubsystem<TweenRunner>();
}

TweenRunner& TweenRunner::Current() { return Of(World::Current()); }

TweenHandle TweenRunner::Add(std::shared_ptr<Tween> tween) {
    assert(tween && "TweenRunner::Add needs a tween");
    TweenHandle handle{std::weak_ptr<Tween>(tween)};
    incoming_.push_back(std::move(tween));
    return handle;
}

void TweenRunner::AfterUpdate(float deltaTime, float unscaledDeltaTime) {
    // Dropped here rather than when they end, so that a callback can never remove the tween
    // that is running it, nor shift the list under the loop below.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
    tweens_.insert(tweens_.end(), std::make_move_iterator(incoming_.begin()), std::make_move_iterator(incoming_.end()));
    incoming_.clear();
    // Indexing, because tweens_ does not change during the loop: new tweens go to incoming_.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];
        t.Step(t.IsUnscaled() ? unscaledDeltaTime : deltaTime);
    }
}

template <class Fn>
int TweenRunner::KillMatching(Fn&& matches, bool complete) {
    // Sizes taken first: completions may add tweens, which this call must not reach.
    const size_t running = tweens_.size();
    const size_t waiting = incoming_.size();
    int killed = 0;
    auto visit = [&](std::vector<std::shared_ptr<Tween>>& list, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            // Held, so that nothing a completion does can free it mid-call.
            const std::shared_ptr<Tween> t = list[i];
            if (t->IsActive() && matches(*t)) {
                t->Kill(complete);
                ++killed;
            }
        }
    };
    visit(tweens_, running);
    visit(incoming_, waiting);
    return killed;
}

int TweenRunner::KillTweensOf(const void* target, bool complete) {
    if (!target) return 0;
    return KillMatching([target](const Tween& t) { return t.Target() == target; }, complete);
}

int TweenRunner::KillAll(bool complete) {
    return KillMatching([](const Tween&) { return true; }, complete);
}

int TweenRunner::Count() const {
    auto active = [](const std::shared_ptr<Tween>& t) { return t->IsActive(); };
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), active) +
                            std::count_if(incoming_.begin(), incoming_.end(), active));
}

int TweenRunner::CountOf(const void* target) const {
    auto match = [target](const std::shared_ptr<Tween>& t) { return t->IsActive() && t->Target() == target; };
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), match) +
                            std::count_if(incoming_.begin(), incoming_.end(), match));
}

}  // namespace engine
