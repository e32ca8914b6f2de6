#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

// The running game: every scene object, the clocks, the random numbers, the routines, the
// scenes, the engine subsystems and the game's own per-world objects, stepped one frame at a
// time. Nothing of a race lives outside its world, so several worlds can run side by side in
// one process (interleaved on one thread or one per thread).
//
// The static accessors (Time, Random, Tweens, Physics) read World::Current(): the world whose
// frame, scene load or component callback is running on this thread, set by a World::Running
// guard and restored when it ends. Outside any of those, the only world alive on this thread
// answers; with several alive and none running the lookup is a programmer error and aborts
// rather than guess.
//
// One frame (Tick):
//   starts of new components → subsystem FrameBegin → fixed steps (FixedUpdate, then each
//   subsystem's FixedStep: physics, contact events) → pointer phase → Update → routines →
//   subsystem AfterUpdate (tweens) → LateUpdate → AfterLateUpdate → Draw → end of frame
//   (destroy what was destroyed, then load a scene if asked).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] static World& Current();
    // Null when no world is running and not exactly one is alive on this thread.
    [[nodiscard]] static World* CurrentOrNull();

    // Makes `world` the current one on this thread for the guard's lifetime; guards nest.
    class Running {
    public:
        explicit Running(World& world);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        World* previous_;
    };

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a registered template; nullptr (and a log line) for an unknown name.
    GameObject* Instantiate(const std::string& templateName);
    GameObject* Instantiate(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    // Deferred to the end of the frame (or after `delaySeconds` of scaled time); children go too.
    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    [[nodiscard]] GameObject* Find(const std::string& name) const;
    [[nodiscard]] GameObject* FindWithTag(const std::string& tag) const;
    [[nodiscard]] std::vector<GameObject*> FindObjectsWithTag(const std::string& tag) const;
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->IsDestroyPending() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->IsDestroyPending() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    [[nodiscard]] int ObjectCount() const { return static_cast<int>(objects_.size()); }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    // Subsystems: owned by the world, looked up by type.
    template <class T, class... Args>
    T& AddSubsystem(Args&&... args) {
        auto sub = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sub;
        // In front: a later subsystem of a type is the one found.
        subsystemsByType_.emplace(subsystemsByType_.begin(), TypeKeyOf<T>(), sub.get());
        subsystems_.push_back(std::move(sub));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* GetSubsystem() const {
        for (const auto& [type, sub] : subsystemsByType_) {
            if (type == TypeKeyOf<T>()) return static_cast<T*>(sub);
        }
        return nullptr;
    }

    // Objects the game keeps per world, one of each type, found by type. Emplace replaces an
    // existing one; a scene object lives until the next scene load (it is dropped after the old
    // scene's objects are destroyed and before the new scene is built), a world object as long
    // as the world, after its scene objects have gone.
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        return EmplaceIn<T>(false, std::forward<Args>(args)...);
    }
    template <class T, class... Args>
    T& EmplaceForScene(Args&&... args) {
        return EmplaceIn<T>(true, std::forward<Args>(args)...);
    }
    template <class T>
    [[nodiscard]] T* Find() const {
        for (const Held& h : held_) {
            if (h.type == TypeKeyOf<T>()) return static_cast<T*>(h.object.get());
        }
        return nullptr;
    }
    // The world's T, made with its default constructor (or from the world) on first use.
    template <class T>
    [[nodiscard]] T& FindOrEmplace() {
        if (T* found = Find<T>()) return *found;
        if constexpr (std::is_constructible_v<T, World&>) {
            return Emplace<T>(*this);
        } else {
            return Emplace<T>();
        }
    }

    [[nodiscard]] RandomGenerator& random() { return random_; }
    // The stream effects draw from (particle seeds), apart from the game's so that whether
    // effects run — they do not in a world no one sees — cannot change what the game draws.
    [[nodiscard]] RandomGenerator& effectsRandom() { return effectsRandom_; }
    // Seeds both streams from one number.
    void SeedRandom(uint64_t seed);

    // A world no one sees (a headless run): work that only changes what would be drawn —
    // posing wheel meshes, turning labels, moving particles — is skipped. Off by default, so
    // tests of that work run headless too.
    void SetUnseen(bool unseen) { unseen_ = unseen; }
    [[nodiscard]] bool Unseen() const { return unseen_; }

    // The loop.
    void Tick(float realDeltaSeconds);
    void RunFrames(int frames, float frameSeconds = 1.0f / 60.0f);
    // Loads a scene now (start-up); during a frame use Scenes().LoadScene.
    void LoadSceneNow(int buildIndex);
    void NotifyApplicationQuit();
    void NotifyApplicationFocus(bool focused);
    void RequestQuit() { quitRequested_ = true; }
    [[nodiscard]] bool QuitRequested() const { return quitRequested_; }

    [[nodiscard]] Clock& clock() { return clock_; }
    [[nodiscard]] const Clock& clock() const { return clock_; }
    [[nodiscard]] RoutineRunner& Routines() { return routines_; }
    [[nodiscard]] SceneManager& Scenes() { return scenes_; }
    [[nodiscard]] Resources& Assets() { return resources_; }

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& component);
    void Unregister(Component& component);
    void Awaken(Component& component);
    void QueueStart(Component& component);
    void RunPendingStarts();
    void RunFixedSteps();
    // Calls `fn` on every started, active and enabled component in execution order, skipping
    // those known to have no such step (`unusedStep`, one of Component's kNo… bits; 0 = none).
    template <class Fn>
    void ForEachRunnable(unsigned unusedStep, Fn&& fn);
    template <class Fn>
    void ForEachStarted(Fn&& fn);
    // The order components run in: by execution order, then by creation.
    [[nodiscard]] static bool RunsBefore(const Component* a, const Component* b);
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    void LoadRequestedScene();
    void MarkDestroyed(GameObject* object);
    void DropSceneObjects();

    // One address per type: comparing these is a pointer compare, where comparing type_info
    // may compare names. Game code looks its contexts up many times a frame.
    template <class T>
    struct TypeKey {
        static constexpr char kId = 0;
    };
    template <class T>
    [[nodiscard]] static const void* TypeKeyOf() {
        return &TypeKey<std::remove_cv_t<T>>::kId;
    }
    struct Held {
        const void* type;
        std::unique_ptr<void, void (*)(void*)> object;
        bool sceneOnly;
    };
    template <class T, class... Args>
    T& EmplaceIn(bool sceneOnly, Args&&... args) {
        std::unique_ptr<void, void (*)(void*)> object(new T(std::forward<Args>(args)...),
                                                      [](void* p) { delete static_cast<T*>(p); });
        T& ref = *static_cast<T*>(object.get());
        for (Held& h : held_) {
            if (h.type != TypeKeyOf<T>()) continue;
            // The old one goes after the new one exists, so it may still be read while it goes.
            std::swap(h.object, object);
            h.sceneOnly = sceneOnly;
            return ref;
        }
        held_.push_back(Held{TypeKeyOf<T>(), std::move(object), sceneOnly});
        return ref;
    }

    Clock clock_;
    RandomGenerator random_;
    RandomGenerator effectsRandom_;
    bool unseen_ = false;
    RoutineRunner routines_;
    SceneManager scenes_;
    Resources resources_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // For each of the fixed, frame and late steps, every started component that has not yet
    // shown it has no such step, sorted by (execution order, creation sequence). A component
    // drops out of a list once its base step ran, so a frame visits only the few that work in it.
    static constexpr int kStepLists = 3;
    std::vector<Component*> steppers_[kStepLists];
    std::vector<Component*> snapshot_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Component*> destroyedComponents_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayed_;
    bool anyDestroyed_ = false;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    // By type key (see TypeKeyOf): looked up many times a frame, a handful of entries.
    std::vector<std::pair<const void*, Subsystem*>> subsystemsByType_;
    unsigned long long nextSequence_ = 1;
    bool quitRequested_ = false;
    // Emptied by the destructor after the objects and subsystems, which may use it as they go.
    std::vector<Held> held_;
};

}  // namespace engine
