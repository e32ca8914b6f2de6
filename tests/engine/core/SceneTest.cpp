/*
 * Checks scene loading and reloading, and building objects from named templates. The fixture
 * registers a launch scene, which asks for the race scene while it is being built, and a race
 * scene holding a Keeper and a Reloader. The Reloader asks for a reload on its second frame, so
 * running frames drives the whole cycle.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {
namespace {

// A keeper survives loads and keeps a single instance: later copies destroy themselves.
class Keeper : public Component {
public:
    // Static, so shared by the keepers of any world and not reset when a test ends; SetUp has to
    // clear it.
    static inline Keeper* instance = nullptr;
    void Awake() override {
        if (instance && instance != this) {
            // The first keeper stays and the newcomer goes. Destroy is deferred, so the duplicate
            // exists until the end of the frame; it returns before it can replace instance.
            world().Destroy(&gameObject());
            return;
        }
        instance = this;
        world().DontDestroyOnLoad(&gameObject());
    }
    void OnDestroy() override {
        // A dying duplicate must not clear the pointer to the survivor.
        if (instance == this) instance = nullptr;
    }
};

class Reloader : public Component {
public:
    void Update() override {
        // Compares for equality, so one Reloader asks once. Each reload builds a new one whose
        // count begins at zero, which gives one reload every two frames.
        if (++frames == 2) world().Scenes().ReloadActiveScene();
    }
    int frames = 0;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Keeper::instance = nullptr;
        world.Scenes().Register(0, "launch", [](World& w) { w.Scenes().LoadScene(1); });
        world.Scenes().Register(1, "race", [](World& w) {
            w.CreateObject("profile")->AddComponent<Keeper>();
            w.CreateObject("car")->AddComponent<Reloader>();
        });
    }
    World world;
};

TEST_F(SceneTest, ReloadWithSurvivingObjectLeavesExactlyOneInstance) {
    world.LoadSceneNow(0);
    world.Tick(1 / 60.0f);  // the launch scene moves on at the end of its first frame
    ASSERT_EQ(world.Scenes().ActiveSceneIndex(), 1);
    Keeper* first = Keeper::instance;
    ASSERT_NE(first, nullptr);
    for (int reloads = 0; reloads < 3; ++reloads) world.RunFrames(2);
    // One load of launch, one of race and three reloads.
    EXPECT_EQ(world.Scenes().LoadCount(), 5);
    world.Tick(1 / 60.0f);  // duplicates of the last load are gone at the end of this frame
    EXPECT_EQ(world.FindObjectsOfType<Keeper>().size(), 1u);
    EXPECT_EQ(Keeper::instance, first);
    EXPECT_EQ(world.FindObjectsOfType<Reloader>().size(), 1u) << "scene objects are rebuilt, not kept";
}

TEST_F(SceneTest, UnknownSceneIsReportedAndIgnored) {
    world.LoadSceneNow(1);
    world.LoadSceneNow(7);
    // The failed load leaves the running scene as it was: its index and its objects both stay.
    EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 1);
    EXPECT_EQ(world.FindObjectsOfType<Reloader>().size(), 1u);
}

TEST_F(SceneTest, TemplatesInstantiateByName) {
    world.Assets().RegisterTemplate("Cone", [](World& w) {
        GameObject* o = w.CreateObject("Cone");
        o->SetTag("Prop");
        return o;
    });
    GameObject* parent = world.CreateObject("props");
    parent->transform().SetPosition({0, 0, 10});
    // The position given is in world space: z 12 below a parent at z 10 gives a local z of 2.
    GameObject* cone = world.Instantiate("Cone", {1, 0, 12}, glm::quat(1, 0, 0, 0), &parent->transform());
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->transform().Parent(), &parent->transform());
    EXPECT_FLOAT_EQ(cone->transform().Position().z, 12.0f);
    EXPECT_FLOAT_EQ(cone->transform().LocalPosition().z, 2.0f);
    EXPECT_EQ(world.Instantiate("Missing"), nullptr);
}

}  // namespace
}  // namespace engine
