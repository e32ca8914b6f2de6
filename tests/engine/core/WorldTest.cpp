/*
 * Checks what a world owns and which world the static accessors mean. Objects put into a world are
 * held one per type, and go either at the next scene load or with the world; destructors that
 * write to a log make the order visible. With several worlds alive, a static lookup needs a
 * running frame or a World::Running scope to pick one. The last test checks that camera lists are
 * kept per world.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {
namespace {

// Notes the order in which the world's held objects go.
struct Noted {
    Noted(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    ~Noted() { log.push_back(name); }
    // Written to from the destructor, so the vector must outlive the world holding this object.
    // The tests declare it before their worlds.
    std::vector<std::string>& log;
    std::string name;
};
// Separate types with the same behaviour, because the store tells its objects apart by type alone.
struct SceneNote : Noted {
    using Noted::Noted;
};
struct WorldNote : Noted {
    using Noted::Noted;
};
struct LaterNote : Noted {
    using Noted::Noted;
};

TEST(WorldStore, SceneObjectsGoAtTheNextLoadAndWorldObjectsWithTheWorld) {
    std::vector<std::string> gone;
    {
        World world;
        world.Scenes().Register(0, "Empty", [](World&) {});
        world.Emplace<WorldNote>(gone, "world");
        world.EmplaceForScene<SceneNote>(gone, "scene");
        world.Emplace<LaterNote>(gone, "later");
        ASSERT_NE(world.Find<SceneNote>(), nullptr);
        EXPECT_EQ(world.Find<WorldNote>()->name, "world");

        // The load removes what was emplaced for the scene and leaves the world's own objects in
        // place.
        world.LoadSceneNow(0);
        EXPECT_EQ(world.Find<SceneNote>(), nullptr);
        EXPECT_NE(world.Find<WorldNote>(), nullptr);
        EXPECT_EQ(gone, std::vector<std::string>{"scene"});
    }
    // Newest first: what came later may refer to what was there before it.
    EXPECT_EQ(gone, (std::vector<std::string>{"scene", "later", "world"}));
}

TEST(WorldStore, EmplaceReplacesTheOneOfItsTypeAndEachWorldHasItsOwn) {
    std::vector<std::string> gone;
    World a;
    World b;
    a.Emplace<WorldNote>(gone, "first");
    a.Emplace<WorldNote>(gone, "second");
    // The first is destroyed during the second Emplace, not when the world goes.
    EXPECT_EQ(gone, std::vector<std::string>{"first"});
    EXPECT_EQ(a.Find<WorldNote>()->name, "second");
    EXPECT_EQ(b.Find<WorldNote>(), nullptr);
    // The first call creates the vector and the second finds the same one; the line below shows
    // that it went into b alone.
    EXPECT_EQ(&b.FindOrEmplace<std::vector<int>>(), &b.FindOrEmplace<std::vector<int>>());
    EXPECT_EQ(a.Find<std::vector<int>>(), nullptr);
}

class ReadsTheClock : public Component {
public:
    // Static lookup with no world named: the answer comes from the world whose Tick is calling
    // this Update.
    void Update() override { seen.push_back(Time::frameCount()); }
    std::vector<unsigned long long> seen;
};

TEST(WorldCurrent, EachFrameReadsItsOwnWorldWhileSeveralAreAlive) {
    World a;
    World b;
    auto* inA = a.CreateObject("A")->AddComponent<ReadsTheClock>();
    auto* inB = b.CreateObject("B")->AddComponent<ReadsTheClock>();
    a.Tick(0.02f);
    a.Tick(0.02f);
    b.Tick(0.02f);
    a.Tick(0.02f);
    // a counts 1, 2 and 3 although b ticked in between. The count has already moved on when Update
    // runs, so the first frame reads 1.
    EXPECT_EQ(inA->seen, (std::vector<unsigned long long>{1, 2, 3}));
    EXPECT_EQ(inB->seen, (std::vector<unsigned long long>{1}));
    {
        const World::Running running(b);
        EXPECT_EQ(&World::Current(), &b);
        {
            // Running scopes nest: when this one ends, b is current again and not none.
            const World::Running nested(a);
            EXPECT_EQ(&World::Current(), &a);
        }
        EXPECT_EQ(&World::Current(), &b);
    }
    EXPECT_EQ(World::CurrentOrNull(), nullptr) << "two alive, none running: no guess";
}

TEST(WorldCurrent, TheOnlyWorldAnswersOutsideAFrame) {
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    auto first = std::make_unique<World>();
    EXPECT_EQ(World::CurrentOrNull(), first.get());
    {
        World second;
        // A second world makes the lookup ambiguous even though the first is still there, so the
        // answer is null until one of them goes.
        EXPECT_EQ(World::CurrentOrNull(), nullptr);
    }
    EXPECT_EQ(World::CurrentOrNull(), first.get()) << "the one left alive, whichever went";
    first.reset();
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
}

TEST(WorldCurrentDeathTest, AnAmbiguousLookupStopsTheProgram) {
    World a;
    World b;
    // The statement runs in a child process, so ending the program there does not end the test
    // run. The text must match what is printed on the way out.
    EXPECT_DEATH((void)Time::frameCount(), "several worlds are alive");
}

TEST(WorldRegistry, RenderListsArePerWorld) {
    World a;
    World b;
    auto* camA = a.CreateObject("Main Camera")->AddComponent<Camera>();
    camA->gameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(a), camA);
    // The tag is looked up within the world passed in, so a's camera is not found from b.
    EXPECT_EQ(Camera::Main(b), nullptr) << "a camera of another world is not this world's";
    EXPECT_EQ(ComponentRegistry<Camera>::AllIn(b).size(), 0u);
    // Leaves the list at once, with no frame in between.
    camA->SetEnabled(false);
    EXPECT_TRUE(ComponentRegistry<Camera>::AllIn(a).empty());
}

}  // namespace
}  // namespace engine
