#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

// The running game: every scene object, the clocks, the routines, the scenes and the
// engine subsystems, stepped one frame at a time. One world is current at a time; static
// accessors (Time, World::Current) read it.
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
    [[nodiscard]] static World* CurrentOrNull();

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
        subsystemsByType_[typeid(T)] = sub.get();
        subsystems_.push_back(std::move(sub));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* GetSubsystem() const {
        auto it = subsystemsByType_.find(typeid(T));
        return it == subsystemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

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
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    void LoadRequestedScene();
    void MarkDestroyed(GameObject* object);

    Clock clock_;
    RoutineRunner routines_;
    SceneManager scenes_;
    Resources resources_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Every live component, sorted by (execution order, creation sequence).
    std::vector<Component*> ordered_;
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
    std::unordered_map<std::type_index, Subsystem*> subsystemsByType_;
    unsigned long long nextSequence_ = 1;
    bool quitRequested_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
