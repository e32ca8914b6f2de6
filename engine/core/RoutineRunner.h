#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Owns every suspended routine of a world. Routines belong to a component: stopping that
// component's routines, or destroying it, cancels all of them at once, and a cancelled
// routine never runs again.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    void Clear();

    // The routine phase of a frame: resumes every routine whose wait is over.
    void ResumeDue(double scaledNow, double realNow, unsigned long long frame);

    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] int CountOwnedBy(const Component& owner) const;
    [[nodiscard]] int Count() const;

private:
    struct Entry {
        unsigned long long id;
        const Component* owner;
        // Empty once the owner is destroyed.
        Ref<const Component> ownerLife;
        Routine::Handle handle;
        bool cancelled = false;
    };
    bool IsDue(const Entry& e, double scaledNow, double realNow, unsigned long long frame) const;
    void Resume(size_t index);
    void Sweep();

    std::vector<Entry> entries_;
    unsigned long long nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace engine
