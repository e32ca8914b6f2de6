/*
 * Checks the order in which a World drives its components' callbacks, and how it destroys and
 * looks up objects. A Recorder appends its id and the callback's name to the shared gCalls list; a
 * test builds objects, calls Tick and compares the whole list with the expected sequence, so a
 * missing, extra or misplaced call fails. Clearing the list inside a test drops the set-up calls
 * that are not under examination. The destruction and lookup tests also read Ref handles and
 * return values.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {
namespace {

// One list for all recording components, so calls on different objects land in a single sequence
// and their relative order can be compared.
std::vector<std::string> gCalls;

class Recorder : public Component {
public:
    // The order is set in the constructor, so it is in place before the component gets any
    // callback. Lower values run first, and the default 0 falls between -10 and 10.
    explicit Recorder(std::string id, int order = 0) : id_(std::move(id)) { executionOrder_ = order; }
    void Awake() override { gCalls.push_back(id_ + ".Awake"); }
    void OnEnable() override { gCalls.push_back(id_ + ".OnEnable"); }
    void Start() override { gCalls.push_back(id_ + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(id_ + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(id_ + ".Update"); }
    void LateUpdate() override { gCalls.push_back(id_ + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id_ + ".OnDestroy"); }

private:
    std::string id_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list outlives a test while the world is a fresh member each time, so entries left by an
    // earlier test would break the exact comparisons.
    void SetUp() override { gCalls.clear(); }
    World world;
};

TEST_F(LifecycleTest, AwakeAtCreationStartBeforeFirstFrameStep) {
    world.CreateObject("a")->AddComponent<Recorder>("a");
    // Both calls have been made by the time AddComponent returns, with no Tick yet; Start is left
    // for the first frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gCalls.clear();
    world.Tick(0.02f);  // exactly one fixed step
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderDecidesStartAndUpdateOrder) {
    // Created in the opposite order to their execution order.
    world.CreateObject("hud")->AddComponent<Recorder>("hud", 10);
    world.CreateObject("level")->AddComponent<Recorder>("level", -10);
    world.CreateObject("plain")->AddComponent<Recorder>("plain");
    gCalls.clear();
    world.Tick(0.001f);  // no fixed step
    // Calls are grouped by phase: each component passes through Start before the first Update, and
    // each Update comes before the first LateUpdate. Inside a phase the order is -10, 0, 10,
    // although hud was created first.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"level.Start", "plain.Start", "hud.Start", "level.Update", "plain.Update",
                                        "hud.Update", "level.LateUpdate", "plain.LateUpdate", "hud.LateUpdate"}));
}

// Components join the step loop when they start, whenever that is; the loop still runs them in
// execution order, and one hidden for a while runs again in its place when shown.
TEST_F(LifecycleTest, ComponentsStartedOnDifferentFramesStepInExecutionOrder) {
    world.CreateObject("hud")->AddComponent<Recorder>("hud", 10);
    GameObject* plain = world.CreateObject("plain");
    plain->AddComponent<Recorder>("plain");
    GameObject* level = world.CreateObject("level");
    // Deactivated before the component is added, so level's Awake is held back while hud and plain
    // start without it.
    level->SetActive(false);
    level->AddComponent<Recorder>("level", -10);
    world.Tick(0.001f);
    // Hidden only after it has started, so showing it again must repeat OnEnable but neither Awake
    // nor Start.
    plain->SetActive(false);
    world.Tick(0.001f);
    gCalls.clear();

    level->SetActive(true);
    plain->SetActive(true);
    // The two earlier ticks left 0.002 s over, so the total of 0.022 s still holds only one 0.02 s
    // step.
    world.Tick(0.02f);  // one fixed step
    EXPECT_EQ(gCalls, (std::vector<std::string>{"level.Awake", "level.OnEnable", "plain.OnEnable", "level.Start",
                                                "level.FixedUpdate", "plain.FixedUpdate", "hud.FixedUpdate",
                                                "level.Update", "plain.Update", "hud.Update", "level.LateUpdate",
                                                "plain.LateUpdate", "hud.LateUpdate"}));
}

class Spawner : public Component {
public:
    void Update() override {
        // The flag limits this to one object. Without it the second frame would create another and
        // add its Awake and OnEnable to the expected list.
        if (!spawned) {
            spawned = true;
            world().CreateObject("late")->AddComponent<Recorder>("late");
        }
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    world.CreateObject("spawner")->AddComponent<Spawner>();
    world.Tick(0.001f);
    // The new object wakes at once, in the middle of the update pass, but gets neither Update nor
    // LateUpdate in the frame that created it.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    gCalls.clear();
    world.Tick(0.001f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivation) {
    GameObject* o = world.CreateObject("o");
    o->SetActive(false);
    o->AddComponent<Recorder>("o");
    world.Tick(0.02f);
    EXPECT_TRUE(gCalls.empty());
    o->SetActive(true);
    world.Tick(0.001f);
    // There is no FixedUpdate here: the earlier 0.02 s tick used up its step while the object was
    // inactive, and 0.001 s is too short for another.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndTakesChildren) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", &parent->transform());
    child->AddComponent<Recorder>("child");
    // A Ref can be asked whether its object still exists, which the raw child pointer cannot tell
    // once the object is destroyed.
    Ref<GameObject> childRef(child);
    world.Tick(0.001f);
    gCalls.clear();

    world.Destroy(parent);
    EXPECT_TRUE(childRef) << "destruction waits for the end of the frame";
    EXPECT_EQ(world.Find("child"), nullptr) << "but a pending object is no longer found";
    world.Tick(0.001f);
    EXPECT_FALSE(childRef);
    // Only the parent was passed to Destroy, yet the child gets its closing callbacks, OnDisable
    // first. No Update appears, so a pending object is not stepped again.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(LifecycleTest, DelayedDestroyHonoursScaledTime) {
    Ref<GameObject> o(world.CreateObject("smoke"));
    world.Destroy(o.Get(), 0.5f);
    world.RunFrames(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(o);
    // 26 frames of 0.02 s make 0.52 s, one frame past the 0.5 s delay, which leaves room for
    // rounding in the summed time.
    world.RunFrames(6, 0.02f);
    EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, FindByTagAndType) {
    GameObject* a = world.CreateObject("a");
    a->SetTag("Player");
    a->AddComponent<Recorder>("a");
    GameObject* b = world.CreateObject("b");
    b->SetTag("Enemy");
    b->AddComponent<Recorder>("b");
    world.CreateObject("c")->SetTag("Enemy");
    EXPECT_EQ(world.FindWithTag("Player"), a);
    EXPECT_EQ(world.FindObjectsWithTag("Enemy").size(), 2u);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 2u);
    // Deactivating b hides its Recorder from the default search; passing true includes inactive
    // objects again.
    b->SetActive(false);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, ComponentLookupInChildrenAndParents) {
    GameObject* root = world.CreateObject("root");
    GameObject* mid = world.CreateObject("mid", &root->transform());
    GameObject* leaf = world.CreateObject("leaf", &mid->transform());
    auto* r = leaf->AddComponent<Recorder>("leaf");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    // The upward search begins at the object itself: leaf carries the Recorder and finds it there.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
    EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
    mid->SetActive(false);
    // Only mid was switched off, but that makes leaf inactive as well, so the default search skips
    // it.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
}

TEST_F(LifecycleTest, WeakReferenceToDestroyedComponentReadsEmpty) {
    GameObject* o = world.CreateObject("o");
    Ref<Recorder> ref(o->AddComponent<Recorder>("o"));
    // Destroys the component alone. Like an object it goes at the end of the frame, hence the Tick
    // before the checks.
    world.Destroy(ref.Get());
    world.Tick(0.001f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(o)) << "the object itself stays";
}

// The step lists drop a component once it shows it has no late step; the application's
// notices are no step and reach every started component, in execution order, all the same.
class Listener : public Component {
public:
    explicit Listener(std::string id, int order) : id_(std::move(id)) { executionOrder_ = order; }
    void OnApplicationFocus(bool focused) override { gCalls.push_back(id_ + (focused ? ".Focus" : ".Blur")); }
    void OnApplicationQuit() override { gCalls.push_back(id_ + ".Quit"); }

private:
    std::string id_;
};

TEST_F(LifecycleTest, FocusAndQuitReachStartedComponentsWithoutSteps) {
    world.CreateObject("b")->AddComponent<Listener>("b", 1);
    world.CreateObject("a")->AddComponent<Listener>("a", -1);
    GameObject* off = world.CreateObject("off");
    off->AddComponent<Listener>("off", 0);
    world.Tick(0.016f);
    world.Tick(0.016f);  // by now both have shown they have no steps
    // This one has started too, but an inactive object gets no notices, so its id must be absent
    // from the list below.
    off->SetActive(false);
    gCalls.clear();
    world.NotifyApplicationFocus(false);
    world.NotifyApplicationFocus(true);
    world.NotifyApplicationQuit();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Blur", "b.Blur", "a.Focus", "b.Focus", "a.Quit", "b.Quit"}));
}

}  // namespace
}  // namespace engine
