#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

RoutineRunner::~RoutineRunner() { Clear(); }

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const RoutineHandle handle{nextId_++};
    entries_.push_back({handle.id, &owner, Ref<const Component>(&owner), h});
    Resume(entries_.size() - 1);
    if (resumeDepth_ == 0) Sweep();
    return handle;
}

void RoutineRunner::Resume(size_t index) {
    ++resumeDepth_;
    // The vector may grow while the routine runs (it can start others): copy the handle.
    Routine::Handle h = entries_[index].handle;
    h.resume();
    --resumeDepth_;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e.id == handle.id) e.cancelled = true;
    }
    if (resumeDepth_ == 0) Sweep();
}

void RoutineRunner::StopAll(const Component& owner) {
    for (auto& e : entries_) {
        if (e.owner == &owner) e.cancelled = true;
    }
    if (resumeDepth_ == 0) Sweep();
}

void RoutineRunner::Clear() {
    for (auto& e : entries_) e.cancelled = true;
    if (resumeDepth_ == 0) Sweep();
}

// Waits are given in float seconds and clocks sum float frame times: allow a microsecond so
// that five 0.02 s frames satisfy a 0.1 s wait.
constexpr double kWaitSlack = 1e-6;

bool RoutineRunner::IsDue(const Entry& e, double scaledNow, double realNow, unsigned long long frame) const {
    const auto& p = e.handle.promise();
    if (frame <= p.suspendedFrame) return false;
    switch (p.waitKind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledSeconds: return scaledNow >= p.waitUntil - kWaitSlack;
        case WaitKind::RealSeconds: return realNow >= p.waitUntil - kWaitSlack;
        case WaitKind::Until: return !p.predicate || p.predicate();
        case WaitKind::OtherRoutine: return !IsRunning(p.awaited);
    }
    return true;
}

void RoutineRunner::ResumeDue(double scaledNow, double realNow, unsigned long long frame) {
    // Routines started during this phase are appended; they have run their first segment
    // already and are not due in this frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.cancelled || e.handle.done()) continue;
        if (!e.ownerLife.Get()) {
            e.cancelled = true;
            continue;
        }
        if (!IsDue(e, scaledNow, realNow, frame)) continue;
        Resume(i);
    }
    Sweep();
}

void RoutineRunner::Sweep() {
    auto finished = [](const Entry& e) { return e.cancelled || e.handle.done(); };
    // Destroying a frame can run destructors that stop other routines: collect first.
    std::vector<Routine::Handle> dead;
    for (auto& e : entries_) {
        if (finished(e)) dead.push_back(e.handle);
    }
    if (dead.empty()) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), finished), entries_.end());
    for (auto h : dead) h.destroy();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (const auto& e : entries_) {
        if (e.id == handle.id) return !e.cancelled && !e.handle.done();
    }
    return false;
}

int RoutineRunner::CountOwnedBy(const Component& owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.owner == &owner && !e.cancelled && !e.handle.done();
    }));
}

int RoutineRunner::Count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return !e.cancelled && !e.handle.done(); }));
}

}  // namespace engine
