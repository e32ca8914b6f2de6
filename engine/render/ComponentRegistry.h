#pragma once

#include <algorithm>
#include <vector>

namespace engine {

class World;

// The enabled components of one kind, in the order they were enabled, so the renderer
// walks only what it draws instead of every object of the world. Components join in
// OnEnable and leave in OnDisable and their destructor.
template <class T>
class ComponentRegistry {
public:
    static void Add(T* c) {
        auto& all = List();
        if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
    }
    static void Remove(T* c) {
        auto& all = List();
        all.erase(std::remove(all.begin(), all.end(), c), all.end());
    }
    // Every registered component of every world; filter by world when several run.
    [[nodiscard]] static const std::vector<T*>& All() { return List(); }
    template <class Fn>
    static void ForEachIn(const World& world, Fn&& fn) {
        for (T* c : List()) {
            if (&c->world() == &world) fn(*c);
        }
    }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
