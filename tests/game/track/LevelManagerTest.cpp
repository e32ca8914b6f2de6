#include "game/track/LevelManager.h"

#include <gtest/gtest.h>

#include <map>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/storage/MemoryStore.h"
#include "game/race/RaceContext.h"
#include "game/session/GameManager.h"
#include "game/session/GameSession.h"
#include "game/publisher/TuningKeys.h"
#include "game/publisher/MobileServices.h"
#include "game/publisher/RemoteConfig.h"
#include "game/track/LevelContent.h"
#include "game/track/MapTemplates.h"

namespace game {
namespace {

// Logs starts, to check that the level manager starts before the HUD.
class StartRecorder : public engine::Component {
public:
    // Keeps a reference to the caller's list, so the list has to be alive when the component
    // starts.
    explicit StartRecorder(std::vector<std::string>& log) : log_(log) {}
    void Start() override { log_.push_back("HUD"); }

private:
    std::vector<std::string>& log_;
};

// Bare car and map templates: the level manager only creates them by name, so what is inside
// belongs to the car and map tests.
void RegisterBareTemplates(engine::World& world) {
    auto& assets = world.Assets();
    for (int i = 0; i < 12; ++i) {
        // The lambda takes the name by value because it runs later, when the manager creates the
        // car and this loop variable is gone.
        const std::string name = "Car" + std::to_string(i);
        assets.RegisterTemplate(name, [name](engine::World& w) {
            engine::GameObject* root = w.CreateObject(name);
            root->SetTag("CarRoot");
            // onPlayerPlaced is handed this child rather than the root, so a car template without
            // it would give the callback nothing to follow.
            w.CreateObject("CarBody", &root->transform());
            return root;
        });
    }
    for (int m = 1; m <= 42; ++m) {
        const std::string name = "Map" + std::to_string(m);
        assets.RegisterTemplate(name, [name](engine::World& w) {
            engine::GameObject* root = w.CreateObject(name);
            root->SetTag("Map");
            w.CreateObject("Road", &root->transform());
            // The manager's finishLine must be an object inside the map it built, so even a bare
            // map needs one.
            w.CreateObject("FinishLine", &root->transform())->SetTag("Finish");
            return root;
        });
    }
}

// Owns the store and one world at a time. The store is declared before the world and so outlives
// it, which the profile needs because it keeps a pointer to the store.
class LevelManagerTest : public testing::Test {
protected:
    void SetUp() override { NewWorld(); }
    void TearDown() override { world.reset(); }

    // A fresh world on the fixture's profile store, with the tuning the test set so far.
    void NewWorld() {
        // The tuning lives in the world's session and would die with it, so it is copied out first
        // and set again on the new session. On the first call there is no world and the map stays
        // empty. References to the old session or its tuning are dead after this.
        std::map<std::string, std::string, std::less<>> tuning;
        if (world) tuning = TheSession().tuning.Variables();
        world.reset();
        world = std::make_unique<engine::World>();
        for (const auto& [key, value] : tuning) TheSession().tuning.Set(key, value);
        // The same store again, so the level, the selected car and the losses carry on from one
        // world to the next.
        TheProfile().UseStore(&store);
        RegisterBareTemplates(*world);
    }

    GameSession& TheSession() { return Session(*world); }
    Profile& TheProfile() { return Session(*world).profile; }
    RaceContext& TheRace() { return Race(*world); }

    LevelManager& AddLevelManager() { return *world->CreateObject("LevelManager")->AddComponent<LevelManager>(); }
    // Saves the level first, because the manager reads it in Start, and then runs the one frame
    // that calls Start. The reference it returns lasts until the world is replaced.
    LevelManager& StartLevel(int level) {
        TheProfile().SetLevel(level);
        LevelManager& manager = AddLevelManager();
        world->RunFrames(1);
        return manager;
    }

    std::vector<engine::GameObject*> Tagged(const char* tag) const { return world->FindObjectsWithTag(tag); }

    engine::MemoryStore store;
    std::unique_ptr<engine::World> world;
};

TEST_F(LevelManagerTest, BuildsTheMapTheLevelAndTuningChoose) {
    struct Case {
        int level;
        const char* discard;
        const char* arranger;  // nullptr: the default arrangement
        int map;
    };
    // The map rule itself is pinned by the rules' tests; these check the tuning reaches it.
    const Case cases[] = {
        {1, "", nullptr, 1}, {3, "3|12", nullptr, 4}, {43, "", nullptr, 10}, {100, "", nullptr, 5}, {2, "", "2:42", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        NewWorld();
        // NewWorld has just copied the previous case's tuning over, so it is cleared here and not
        // before. An empty discard string leaves the key unset.
        TheSession().tuning.Clear();
        if (*c.discard) TheSession().tuning.Set("discardLevel", c.discard);
        if (c.arranger) TheSession().tuning.Set("levelArranger", c.arranger);
        LevelManager& manager = StartLevel(c.level);
        EXPECT_EQ(manager.mapNumber, c.map);
        ASSERT_TRUE(manager.levelObject);
        EXPECT_EQ(manager.levelObject->Name(), "Map" + std::to_string(c.map));
        EXPECT_EQ(manager.levelObject->transform().Parent(), nullptr);
        EXPECT_EQ(Tagged("Map").size(), 1u);
        ASSERT_TRUE(manager.finishLine);
        EXPECT_TRUE(manager.finishLine->transform().IsChildOf(manager.levelObject->transform()));
    }
}

TEST_F(LevelManagerTest, MapListsComeFromTheDiscardString) {
    TheSession().tuning.Set("discardLevel", "3|12|41");
    LevelManager& manager = StartLevel(1);
    // 42 maps less the three discarded make 39. The repeat list covers maps 10 to 42, which is 33,
    // and loses 12 and 41 to give 31; map 3 was not in it.
    EXPECT_EQ(manager.avaibleMapList.size(), 39u);
    EXPECT_EQ(std::count(manager.avaibleMapList.begin(), manager.avaibleMapList.end(), 12), 0);
    ASSERT_FALSE(manager.repeatedMapList.empty());
    EXPECT_EQ(manager.repeatedMapList.front(), 10);
    EXPECT_EQ(manager.repeatedMapList.size(), 31u);
}

TEST_F(LevelManagerTest, StartReadsThisLevelsOpponentTuning) {
    RemoteConfig& tuning = TheSession().tuning;
    tuning.Set("coefficientOfEnemyPower", "100|120|150");
    tuning.Set("enemyCountInLevel", "0|2|x|5");
    tuning.Set("bossLevelDensity", "4");
    struct Case {
        int level;
        float power;
        int count;
    };
    // Powers are percentages by level, and level 4 lies past the end of that list and gets 1.0.
    // For the counts, "x" on level 3 falls back to 3, while 5 on level 4 is stored as it stands;
    // cutting it to the lanes is left to the spawning.
    const Case cases[] = {{1, 1.0f, 0}, {2, 1.2f, 2}, {3, 1.5f, 3}, {4, 1.0f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        NewWorld();
        // A leftover result from an earlier race, set so the check below proves that Start puts
        // the state back to BeforeStart.
        TheRace().state = GameState::Victory;
        LevelManager& manager = StartLevel(c.level);
        EXPECT_EQ(TheRace().state, GameState::BeforeStart);
        EXPECT_FLOAT_EQ(manager.coefficientOfEnemyPower, c.power);
        EXPECT_EQ(manager.levelEnemyCount, c.count);
        EXPECT_EQ(manager.bossLevelDensityLocal, 4);
        // With density 4, level 8 is a multiple and level 10 is not. At the default of 5 it would
        // be the other way round.
        EXPECT_TRUE(manager.IsBossLevel(8));
        EXPECT_FALSE(manager.IsBossLevel(10));
    }
}

// Every race that starts again on the level raced last is one more loss in a row there; the
// opponents ease by the tuned share for each, and a new level starts from full strength.
TEST_F(LevelManagerTest, LossesInARowOnALevelEaseItsOpponents) {
    RemoteConfig& tuning = TheSession().tuning;
    tuning.Set("coefficientOfEnemyPower", "80|80|80");
    tuning.Set("enemyPowerEasingPerLoss", "10");
    struct Race {
        int level;
        int lossesBefore;
        float power;
    };
    // The easing is taken from full strength per loss and does not compound: two losses give 0.8 *
    // (1 - 0.2) = 0.64, where compounding would give 0.648. The last entry returns to level 2
    // after level 3 and counts as a fresh start, because only the level raced last is remembered.
    const Race races[] = {{2, 0, 0.8f}, {2, 1, 0.72f}, {2, 2, 0.64f}, {3, 0, 0.8f}, {3, 1, 0.72f}, {2, 0, 0.8f}};
    for (const Race& r : races) {
        NewWorld();
        LevelManager& manager = StartLevel(r.level);
        EXPECT_EQ(TheProfile().LossesOnLevel(), r.lossesBefore) << "level " << r.level;
        EXPECT_FLOAT_EQ(manager.coefficientOfEnemyPower, r.power) << "level " << r.level;
    }
    // The reference above belonged to the first world, gone with NewWorld: set it in this one.
    TheSession().tuning.Set("enemyPowerEasingPerLoss", "0");
    NewWorld();
    // Level 2 was also the last race of the loop, so this is a repeat try and would be eased to
    // 0.72 if the share were not 0.
    EXPECT_FLOAT_EQ(StartLevel(2).coefficientOfEnemyPower, 0.8f) << "no easing: every try races the listed power";
}

TEST_F(LevelManagerTest, FieldsBeforeStartAreTheSceneDefaults) {
    // No frame is run, so these are the values before Start has read any tuning.
    LevelManager& manager = AddLevelManager();
    EXPECT_FLOAT_EQ(manager.coefficientOfEnemyPower, 1.0f);
    EXPECT_EQ(manager.levelEnemyCount, 2);
    EXPECT_EQ(manager.bossLevelDensityLocal, 5);
    EXPECT_EQ(manager.ExecutionOrder(), -100);
    ASSERT_EQ(manager.levels.size(), 42u);
    EXPECT_EQ(manager.levels.front(), "Map1");
    EXPECT_EQ(manager.levels.back(), "Map42");
    ASSERT_EQ(manager.carTemplates.size(), 12u);
    EXPECT_EQ(manager.carTemplates[11], "Car11");
}

TEST_F(LevelManagerTest, NamesSplitAtLineFeedsOnly) {
    LevelManager& manager = AddLevelManager();
    // Covers three edge cases of the split: a carriage return stays part of its name, an empty
    // line becomes an empty name, and the last name needs no line break after it.
    manager.textFile = std::make_shared<const std::string>("Ace\r\nBolt\n\nComet");
    manager.namesList = {"left over"};  // appended to, not replaced
    world->RunFrames(1);
    const std::vector<std::string> names = {"Ace\r", "Bolt", "", "Comet"};
    EXPECT_EQ(manager.namesArray, names);
    const std::vector<std::string> list = {"left over", "Ace\r", "Bolt", "", "Comet"};
    EXPECT_EQ(manager.namesList, list);
}

TEST_F(LevelManagerTest, ShippedNamesFillTheListAndNoTextFileLeavesItEmpty) {
    LevelManager& shipped = StartLevel(2);
    EXPECT_GE(shipped.namesList.size(), 50u);
    // The bare maps spawn no opponents, so no name has been taken and the list still equals the
    // full array.
    EXPECT_EQ(shipped.namesList, shipped.namesArray);

    NewWorld();
    LevelManager& none = AddLevelManager();
    // Set before the frame, because the default text is already in place once the component
    // exists.
    none.textFile = nullptr;
    world->RunFrames(1);
    EXPECT_TRUE(none.namesList.empty());
    EXPECT_TRUE(none.namesArray.empty());
}

TEST_F(LevelManagerTest, PlacesTheSelectedCarAndReplacesItOnRequest) {
    TheProfile().SetSelectedCarIndex(4);
    LevelManager& manager = AddLevelManager();
    manager.playerPos = glm::vec3(0.0f, 0.5f, 1.0f);
    std::vector<std::string> followed;
    // The callback gets the car's body, so the root's name is read through the parent. The log
    // shows both which car was placed and that the call came after it was built.
    manager.onPlayerPlaced = [&](engine::Transform& body) {
        followed.push_back(body.Parent()->gameObject().Name() + "/" + body.gameObject().Name());
    };
    world->RunFrames(1);
    ASSERT_TRUE(manager.newPlayer);
    EXPECT_EQ(manager.newPlayer->Name(), "Car4");
    EXPECT_EQ(manager.newPlayer->transform().Position(), glm::vec3(0.0f, 0.5f, 1.0f));
    EXPECT_EQ(followed, std::vector<std::string>{"Car4/CarBody"});

    // The shop changed the car: the old one goes, the new one takes its place.
    TheProfile().SetSelectedCarIndex(7);
    manager.PlayerInstantiater();
    // The frame lets the removal of the old car take effect before the cars are counted.
    world->RunFrames(1);
    ASSERT_EQ(Tagged("CarRoot").size(), 1u);
    EXPECT_EQ(Tagged("CarRoot")[0]->Name(), "Car7");
    EXPECT_EQ(manager.newPlayer.Get(), Tagged("CarRoot")[0]);
    EXPECT_EQ(followed.back(), "Car7/CarBody");

    // A broken profile value still races a car.
    TheProfile().SetSelectedCarIndex(12);
    // Car indices run from 0 to 11, so 12 is out of range and falls back to car 0.
    manager.PlayerInstantiater();
    world->RunFrames(1);
    ASSERT_EQ(Tagged("CarRoot").size(), 1u);
    EXPECT_EQ(Tagged("CarRoot")[0]->Name(), "Car0");
}

TEST_F(LevelManagerTest, StartsBeforeTheHudAndAsksForTheBannerLast) {
    std::vector<std::string> log;
    // The HUD is created first and would start first by order of creation. The manager's execution
    // order of -100 is what moves it ahead.
    world->CreateObject("HUD")->AddComponent<StartRecorder>(log);
    LevelManager& manager = AddLevelManager();
    manager.onPlayerPlaced = [&](engine::Transform&) { log.push_back("car"); };
    manager.onBannerWanted = [&] { log.push_back(manager.levelObject ? "banner after map" : "banner before map"); };
    world->RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"car", "banner after map", "HUD"}));
}

TEST_F(LevelManagerTest, BossTintIsClearedAtStart) {
    LevelManager& manager = AddLevelManager();
    manager.bossSkinMaterial = engine::Material::Create();
    // Red stands for a tint left by an earlier boss, so that the reset to white can be seen.
    manager.bossSkinMaterial->SetColor(engine::Material::kColor, engine::Color::red);
    world->RunFrames(1);
    EXPECT_EQ(manager.bossSkinMaterial->GetColor(engine::Material::kColor), engine::Color::white);
}

TEST_F(LevelManagerTest, RegistersWithEachRaceAndStartsMobileServicesOncePerSession) {
    world->Scenes().Register(0, "Race",
                             [](engine::World& w) { w.CreateObject("LevelManager")->AddComponent<LevelManager>(); });
    world->LoadSceneNow(0);
    // The Ref is kept across the reload because it turns false once its object is gone, where a
    // plain pointer would dangle.
    const engine::Ref<LevelManager> first = TheRace().levelManager;
    ASSERT_TRUE(first);
    EXPECT_TRUE(TheSession().mobileServices.IsInitialized());
    EXPECT_EQ(TheSession().mobileServices.InitializeCount(), 1);

    world->Scenes().ReloadActiveScene();  // the next race
    world->RunFrames(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(TheRace().levelManager);
    // The session belongs to the world and outlives the scene, so the second manager finds the
    // services already started and leaves the count at 1.
    EXPECT_EQ(TheSession().mobileServices.InitializeCount(), 1);
}

TEST_F(LevelManagerTest, TuningDefaultsAgreeWithTheRegister) {
    struct Named {
        const char* key;
        std::string codeDefault;
    };
    // The defaults exist twice, as constants in the code and as text in the register. They are
    // compared as text, and the easing is cast to int first because to_string on a float would add
    // six decimals.
    const Named defaults[] = {
        {"levelArranger", std::string(LevelManager::kLevelArrangerDefault)},
        {"discardLevel", std::string(LevelManager::kDiscardLevelDefault)},
        {"coefficientOfEnemyPower", std::string(LevelManager::kCoefficientOfEnemyPowerDefault)},
        {"enemyCountInLevel", std::string(LevelManager::kEnemyCountInLevelDefault)},
        {"bossLevelDensity", std::to_string(LevelManager::kBossLevelDensityDefault)},
        {"enemyPowerRepeatLast", std::to_string(LevelManager::kEnemyPowerRepeatLastDefault)},
        {"enemyPowerEasingPerLoss", std::to_string(static_cast<int>(LevelManager::kEnemyPowerEasingPerLossDefault))},
    };
    for (const Named& d : defaults) {
        SCOPED_TRACE(d.key);
        // The lookup takes the reader as well as the key, so the row compared is the one
        // registered for LevelManager.
        const TuningKey* row = TuningKeys::Find(d.key, "LevelManager");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->defaultText, d.codeDefault);
    }

    // And the race built without any tuning is the race built from the register's defaults.
    for (int level : {1, 2, 5, 42, 43, 76, 100, 390, 391, 601}) {
        SCOPED_TRACE("level " + std::to_string(level));
        TheSession().tuning.Clear();
        NewWorld();
        const LevelManager& bare = StartLevel(level);
        // Copied out as plain values, since the NewWorld below destroys the manager that bare
        // refers to.
        const int map = bare.mapNumber;
        const float power = bare.coefficientOfEnemyPower;
        const int count = bare.levelEnemyCount;
        const int density = bare.bossLevelDensityLocal;
        for (const TuningKey& row : TuningKeys::All()) {
            if (row.reader == "LevelManager")
                TheSession().tuning.Set(std::string(row.key), std::string(row.defaultText));
        }
        // Carries the register's defaults set above into the second world, which then reads them
        // as if they had been tuned.
        NewWorld();
        // The same level again would be a second try, eased; this is a first try too.
        TheProfile().SetLastRacedLevel(0);
        const LevelManager& registered = StartLevel(level);
        EXPECT_EQ(registered.mapNumber, map);
        EXPECT_FLOAT_EQ(registered.coefficientOfEnemyPower, power);
        EXPECT_EQ(registered.levelEnemyCount, count);
        EXPECT_EQ(registered.bossLevelDensityLocal, density);
    }
}

TEST_F(LevelManagerTest, OnTheShippedMapsThePlayerAndEveryLaneStandOnTheRoad) {
    for (int level : {1, 9, 42}) {
        SCOPED_TRACE("level " + std::to_string(level));
        world.reset();
        world = std::make_unique<engine::World>();
        RegisterBareTemplates(*world);
        MapTemplates::Register(world->Assets(), LevelContent::Maps());  // the real maps replace the bare ones
        LevelManager& manager = StartLevel(level);
        ASSERT_TRUE(manager.finishLine);
        EXPECT_FLOAT_EQ(manager.finishLine->transform().Position().z,
                        LevelContent::Maps()[static_cast<size_t>(manager.mapNumber - 1)].finishPos.z);
        auto& physics = engine::PhysicsWorld::Of(*world);
        std::vector<glm::vec3> spots = {manager.playerPos};
        // The player's spot and the opponents' lanes go through the same two checks.
        spots.insert(spots.end(), manager.enemiesPos.begin(), manager.enemiesPos.end());
        for (const glm::vec3& spot : spots) {
            engine::RaycastHit hit;
            // Looks down from 3 units above the spot, over a length of 10, and must find something
            // to stand on.
            EXPECT_TRUE(physics.Raycast(spot + glm::vec3(0, 3, 0), {0, -1, 0}, 10.0f, hit)) << spot.x;
            // And each lane reaches the finish line's trigger.
            EXPECT_TRUE(physics.Raycast(spot + glm::vec3(0, 1, 0), {0, 0, 1}, 1000.0f, hit, -1, true)) << spot.x;
            // hit now holds the result of the forward ray. Its length of 1000 reaches past the
            // longest shipped track, whose finish is at 800, and meeting the finish first means
            // nothing stands in the lane before it.
            EXPECT_EQ(hit.collider->gameObject().Tag(), "Finish");
        }
    }
}

}  // namespace
}  // namespace game
