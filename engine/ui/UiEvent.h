#pragma once

#include <functional>
#include <vector>

namespace engine {

// A list of listeners, the way widgets announce clicks and edits. Invoke works on a copy, so a
// listener may add or remove listeners (or destroy the widget's panel) while it runs.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    [[nodiscard]] int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const std::vector<Listener> copy = listeners_;
        for (const Listener& l : copy) {
            if (l) l(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
