#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {
// The only mutable state of the engine outside a world, and per thread: which world's code is
// running here (set by World::Running) and which worlds are alive here, for code that runs
// outside any frame (start-up, tests). Neither holds anything of a world's own. (Dear ImGui's
// current context is process-wide, which is why only a world that draws makes one: see
// UiSystem. Worlds on other threads, the simulator's, never touch it.)
thread_local World* tRunning = nullptr;
thread_local std::vector<World*> tAlive;
// Floating-point slack so that, say, 1/60 s frames give exactly 5 fixed steps of 0.02 s in 6 frames.
constexpr double kFixedSlack = 1e-7;
}  // namespace

World::Running::Running(World& world) : previous_(tRunning) { tRunning = &world; }
World::Running::~Running() { tRunning = previous_; }

World::World() { tAlive.push_back(this); }

World::~World() {
    const Running running(*this);
    routines_.Clear();
    for (auto& o : objects_) {
        for (auto& c : o->components_) {
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
        }
    }
    objects_.clear();
    subsystemsByType_.clear();
    subsystems_.clear();
    DropSceneObjects();
    // Newest first: what was made later may refer to what was there before it.
    while (!held_.empty()) held_.pop_back();
    tAlive.erase(std::remove(tAlive.begin(), tAlive.end(), this), tAlive.end());
}

World* World::CurrentOrNull() {
    if (tRunning) return tRunning;
    return tAlive.size() == 1 ? tAlive.front() : nullptr;
}

World& World::Current() {
    if (World* world = CurrentOrNull()) return *world;
    // A programmer error in every build: guessing would mix two races' clocks or random numbers.
    std::fprintf(
        stderr, "World::Current(): %s\n",
        tAlive.empty() ? "no world is alive" : "several worlds are alive and none is running; use World::Running");
    std::abort();
}

void World::DropSceneObjects() {
    // Newest first, as they were made after what they may refer to.
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
        if (it->sceneOnly) it->object.reset();
    }
    held_.erase(std::remove_if(held_.begin(), held_.end(), [](const Held& h) { return !h.object; }), held_.end());
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    if (parent) o->transform().SetParent(parent, false);
    return o;
}

GameObject* World::Instantiate(const std::string& templateName) {
    const Resources::Template* build = resources_.FindTemplate(templateName);
    if (!build) {
        Log::Warning("no object template named \"" + templateName + "\"");
        return nullptr;
    }
    return (*build)(*this);
}

GameObject* World::Instantiate(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    GameObject* o = Instantiate(templateName);
    if (!o) return nullptr;
    if (parent) o->transform().SetParent(parent, false);
    o->transform().SetPositionAndRotation(position, rotation);
    return o;
}

void World::MarkDestroyed(GameObject* object) {
    object->destroyPending_ = true;
    for (auto& c : object->components_) c->destroyPending_ = true;
    for (Transform* child : object->transform().Children()) MarkDestroyed(&child->gameObject());
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->IsDestroyPending()) return;
    if (delaySeconds > 0.0f) {
        delayed_.push_back({Ref<GameObject>(object), clock_.time + delaySeconds});
        return;
    }
    MarkDestroyed(object);
    anyDestroyed_ = true;
}

void World::Destroy(Component* component) {
    if (!component || component->IsDestroyPending()) return;
    component->destroyPending_ = true;
    destroyedComponents_.push_back(component);
    anyDestroyed_ = true;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only whole trees survive: mark the root.
    object->transform().Root()->gameObject().survivesLoad_ = true;
}

GameObject* World::Find(const std::string& name) const {
    for (const auto& o : objects_) {
        if (!o->IsDestroyPending() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    }
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_) {
        if (!o->IsDestroyPending() && o->ActiveInHierarchy() && o->CompareTag(tag)) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->IsDestroyPending() && o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
    }
    return out;
}

bool World::RunsBefore(const Component* a, const Component* b) {
    if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
    return a->sequence_ < b->sequence_;
}

void World::Register(Component& component) { component.sequence_ = nextSequence_++; }

void World::Unregister(Component& component) {
    routines_.StopAll(component);
    for (std::vector<Component*>& list : steppers_) {
        // Sorted, so the component is found by its key rather than by a walk of the list.
        const auto at = std::lower_bound(list.begin(), list.end(), &component, RunsBefore);
        if (at != list.end() && *at == &component) list.erase(at);
    }
    snapshot_.erase(std::remove(snapshot_.begin(), snapshot_.end(), &component), snapshot_.end());
}

void World::QueueStart(Component& c) {
    if (!c.started_) pendingStart_.emplace_back(&c);
}

void World::Awaken(Component& c) {
    // Objects are also made outside a frame (scene builders, tests): their Awake reads this world.
    const Running running(*this);
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    QueueStart(c);
    if (c.enabled_ && !c.enabledNotified_ && !c.IsDestroyPending() && c.owner_->ActiveInHierarchy()) {
        c.enabledNotified_ = true;
        c.OnEnable();
    }
}

void World::RunPendingStarts() {
    // Starts may create objects whose components must start in this same pass.
    for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            const Component* x = a.Get();
            const Component* y = b.Get();
            if (!x || !y) return x != nullptr && y == nullptr;
            return RunsBefore(x, y);
        });
        bool startedAny = false;
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c || c->started_ || c->IsDestroyPending()) continue;
            // An inactive or disabled component is queued again when it is enabled (Awaken,
            // Component::SetEnabled), so hidden panels cost nothing frame after frame.
            if (!c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            // Only a started component steps, so the many that never start (parts of hidden
            // panels, pooled objects) are never visited.
            for (std::vector<Component*>& list : steppers_) {
                list.insert(std::upper_bound(list.begin(), list.end(), c, RunsBefore), c);
            }
            startedAny = true;
            c->Start();
        }
        if (!startedAny) break;
    }
}

template <class Fn>
void World::ForEachRunnable(unsigned unusedStep, Fn&& fn) {
    const int index = unusedStep == Component::kNoFixedUpdate ? 0 : (unusedStep == Component::kNoUpdate ? 1 : 2);
    std::vector<Component*>& list = steppers_[index];
    // A step may add or remove components; it runs over a copy, from which removals are taken.
    snapshot_.assign(list.begin(), list.end());
    for (size_t i = 0; i < snapshot_.size(); ++i) {
        Component* c = snapshot_[i];
        if (c->IsActiveAndEnabled()) fn(*c);
    }
    snapshot_.clear();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [unusedStep](const Component* c) { return (c->unusedSteps_ & unusedStep) != 0; }),
               list.end());
}

void World::RunFixedSteps() {
    clock_.fixedAccumulator += clock_.deltaTime;
    while (clock_.fixedAccumulator + kFixedSlack >= clock_.fixedDeltaTime) {
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        ForEachRunnable(Component::kNoFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        for (auto& s : subsystems_) s->FixedStep(clock_.fixedDeltaTime);
        clock_.inFixedStep = false;
    }
    if (clock_.fixedAccumulator < 0) clock_.fixedAccumulator = 0;
}

void World::SeedRandom(uint64_t seed) {
    random_.InitState(seed);
    // Any fixed odd constant keeps the effects' stream apart from the game's.
    effectsRandom_.InitState(seed ^ 0x9E3779B97F4A7C15ull);
}

void World::Tick(float realDeltaSeconds) {
    const Running running(*this);
    Clock& c = clock_;
    c.frameCount += 1;
    c.unscaledDeltaTime = realDeltaSeconds;
    c.deltaTime = std::min(realDeltaSeconds, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;
    c.unscaledTime += realDeltaSeconds;
    c.realtimeSinceStartup += realDeltaSeconds;

    RunPendingStarts();
    for (auto& s : subsystems_) s->FrameBegin();
    RunFixedSteps();
    for (auto& s : subsystems_) s->PointerPhase();
    RunPendingStarts();
    ForEachRunnable(Component::kNoUpdate, [](Component& comp) { comp.Update(); });
    routines_.ResumeDue(c.time, c.unscaledTime, c.frameCount);
    for (auto& s : subsystems_) s->AfterUpdate(c.deltaTime, c.unscaledDeltaTime);
    ForEachRunnable(Component::kNoLateUpdate, [](Component& comp) { comp.LateUpdate(); });
    for (auto& s : subsystems_) s->AfterLateUpdate();
    for (auto& s : subsystems_) s->Draw();
    FlushDestroyed();
    LoadRequestedScene();
}

void World::RunFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Tick(frameSeconds);
}

void World::DestroyNow(GameObject* object) {
    // Callbacks first, for the whole tree, so that OnDestroy can still read its neighbours.
    for (auto& c : object->components_) {
        if (c->enabledNotified_) {
            c->enabledNotified_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        routines_.StopAll(*c);
    }
    for (Transform* child : object->transform().Children()) {
        child->gameObject().destroyPending_ = true;
    }
}

void World::FlushDestroyed() {
    if (!delayed_.empty()) {
        for (auto& d : delayed_) {
            if (d.object && d.at <= clock_.time) {
                MarkDestroyed(d.object.Get());
                anyDestroyed_ = true;
                d.object = nullptr;
            }
        }
        delayed_.erase(
            std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedDestroy& d) { return !d.object; }),
            delayed_.end());
    }
    // OnDestroy may destroy more; repeat until nothing is pending.
    for (int pass = 0; pass < 16 && anyDestroyed_; ++pass) {
        anyDestroyed_ = false;
        std::vector<Component*> components;
        components.swap(destroyedComponents_);
        for (Component* c : components) {
            if (c->owner_->IsDestroyPending()) continue;  // goes with its object
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            Unregister(*c);
            auto& list = c->owner_->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<GameObject*> dying;
        for (auto& o : objects_) {
            if (o->IsDestroyPending()) dying.push_back(o.get());
        }
        for (GameObject* o : dying) DestroyNow(o);
        auto firstDead = std::stable_partition(objects_.begin(), objects_.end(),
                                               [](const auto& o) { return !o->IsDestroyPending(); });
        std::vector<std::unique_ptr<GameObject>> dead;
        dead.reserve(static_cast<size_t>(objects_.end() - firstDead));
        for (auto it = firstDead; it != objects_.end(); ++it) dead.push_back(std::move(*it));
        objects_.erase(firstDead, objects_.end());
        dead.clear();
    }
}

void World::LoadRequestedScene() {
    if (scenes_.requested_ < 0) return;
    const int index = scenes_.requested_;
    scenes_.requested_ = -1;
    LoadSceneNow(index);
}

void World::LoadSceneNow(int buildIndex) {
    const Running running(*this);
    auto it = scenes_.scenes_.find(buildIndex);
    if (it == scenes_.scenes_.end()) {
        Log::Error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    for (auto& s : subsystems_) s->SceneUnloading();
    for (auto& o : objects_) {
        if (!o->transform().Root()->gameObject().survivesLoad_) MarkDestroyed(o.get());
    }
    anyDestroyed_ = true;
    FlushDestroyed();
    DropSceneObjects();
    scenes_.active_ = buildIndex;
    scenes_.loads_ += 1;
    it->second.build(*this);
}

template <class Fn>
void World::ForEachStarted(Fn&& fn) {
    // Not a step list: those drop a component once it shows it has no late step, and a
    // component without one must hear of the quit or the focus change all the same.
    snapshot_.clear();
    for (const auto& object : objects_) {
        for (const auto& c : object->Components()) {
            if (c->started_) snapshot_.push_back(c.get());
        }
    }
    std::sort(snapshot_.begin(), snapshot_.end(), RunsBefore);
    // Unregister takes a destroyed component out of the snapshot as it goes.
    for (size_t i = 0; i < snapshot_.size(); ++i) {
        Component* c = snapshot_[i];
        if (c->IsActiveAndEnabled()) fn(*c);
    }
    snapshot_.clear();
}

void World::NotifyApplicationQuit() {
    const Running running(*this);
    ForEachStarted([](Component& c) { c.OnApplicationQuit(); });
}

void World::NotifyApplicationFocus(bool focused) {
    const Running running(*this);
    ForEachStarted([focused](Component& c) { c.OnApplicationFocus(focused); });
}

}  // namespace engine
