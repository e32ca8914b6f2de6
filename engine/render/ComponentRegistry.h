#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// The enabled components of one kind in one world, in the order they were enabled, so the
// renderer walks only what it draws instead of every object of the world. Components join in
// OnEnable and leave in OnDisable and their destructor. Each world keeps its own lists.
template <class T>
class ComponentRegistry {
public:
    [[nodiscard]] static ComponentRegistry& Of(World& world) { return world.FindOrEmplace<ComponentRegistry>(); }
    [[nodiscard]] static const std::vector<T*>& AllIn(const World& world) {
        static const std::vector<T*> kNone;
        const ComponentRegistry* found = world.Find<ComponentRegistry>();
        return found ? found->all_ : kNone;
    }

    template <class Fn>
    static void ForEachIn(const World& world, Fn&& fn) {
        for (T* c : AllIn(world)) fn(*c);
    }

    static void Join(T* c) {
        auto& all = Of(c->world()).all_;
        if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
    }
    static void Leave(T* c) {
        // Also from destructors: a world that never had such a component keeps no list for it.
        if (ComponentRegistry* found = c->world().template Find<ComponentRegistry>()) {
            auto& all = found->all_;
            all.erase(std::remove(all.begin(), all.end(), c), all.end());
        }
    }

private:
    std::vector<T*> all_;
};

}  // namespace engine
