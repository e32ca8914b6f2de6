#include "game/profile/GameManager.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/World.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "game/profile/DateTimeText.h"

namespace game {
namespace {

constexpr const char* kPinnedNow = "12/23/2026 6:11:07 AM";

// Remembers the order of writes, so the fill-in order can be checked.
class RecordingStore final : public engine::KeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    int GetInt(std::string_view key) const override { return inner.GetInt(key); }
    std::string GetString(std::string_view key) const override { return inner.GetString(key); }
    void SetInt(std::string_view key, int value) override {
        writes.emplace_back(key);
        inner.SetInt(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        writes.emplace_back(key);
        inner.SetString(key, value);
    }

    engine::MemoryStore inner;
    std::vector<std::string> writes;
};

class GameManagerTest : public testing::Test {
protected:
    void SetUp() override {
        GameManager::UseStore(&store);
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 11;
        t.tm_mday = 23;
        t.tm_hour = 6;
        t.tm_min = 11;
        t.tm_sec = 7;
        t.tm_isdst = -1;
        const auto pinned = std::chrono::system_clock::from_time_t(std::mktime(&t));
        previousClock = DateTimeText::SetClock([pinned] { return pinned; });
        // Scene 0 is any scene that carries the profile object, like both of the game's scenes.
        world->Scenes().Register(0, "Race", [](engine::World& w) {
            w.CreateObject("GameManager")->AddComponent<GameManager>();
            w.CreateObject("Road");
        });
    }
    void TearDown() override {
        world.reset();
        DateTimeText::SetClock(previousClock);
        GameManager::UseStore(nullptr);
    }

    void LoadScene() {
        world->LoadSceneNow(0);
        world->RunFrames(2);
    }

    int ProfileObjects() const { return static_cast<int>(world->FindObjectsOfType<GameManager>(true).size()); }

    RecordingStore store;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    DateTimeText::ClockFunction previousClock;
};

struct StoredInt {
    const char* key;
    int value;
};

TEST_F(GameManagerTest, FreshInstallStoresTheCompleteProfile) {
    LoadScene();
    const StoredInt expected[] = {
        {"soundLevel", 1},          {"joystick", 1},           {"vibration", 1},
        {"driveMode", 0},           {"level", 1},              {"lastIntersititalShowLevel", 0},
        {"newCarReady", 0},         {"randomLevel", 0},        {"totalCoin", 0},
        {"isTutorialComplete", 0},  {"engineUpgrade", 0},      {"transmissionUpgrade", 0},
        {"coolerUpgrade", 0},       {"offlineEarningUpgrade", 0}, {"levelStatus", 0},
        {"selectedCategoryPage", 0}, {"selectedCarIndex", 0},  {"myCarIndex", 0},
        {"tryAgainBoost", 0},       {"carLocked_0", 1},        {"carLocked_1", 0},
        {"carLocked_2", 0},         {"carLocked_3", 0},        {"carLocked_4", 0},
        {"carLocked_5", 0},         {"carLocked_6", 0},        {"carLocked_7", 0},
        {"carLocked_8", 0},         {"carLocked_9", 0},        {"carLocked_10", 0},
        {"carLocked_11", 0},
    };
    for (const StoredInt& e : expected) {
        SCOPED_TRACE(e.key);
        EXPECT_TRUE(store.HasKey(e.key));
        EXPECT_EQ(store.GetInt(e.key), e.value);
    }
    EXPECT_EQ(store.GetString("lastLogin"), kPinnedNow);
    EXPECT_EQ(store.GetString("username"), "You");
    // Only the cooler/offline choice is left for its writers; no thirteenth car key.
    EXPECT_FALSE(store.HasKey("offlineOrCooler"));
    EXPECT_FALSE(store.HasKey("carLocked_12"));
    EXPECT_FALSE(store.HasKey("carLocked_00"));
}

TEST_F(GameManagerTest, CreationFillsInOwnershipFirstThenTheKeyTableInOrder) {
    LoadScene();
    const std::vector<std::string> expected = {
        "carLocked_0", "carLocked_1", "carLocked_2", "carLocked_3", "carLocked_4", "carLocked_5",
        "carLocked_6", "carLocked_7", "carLocked_8", "carLocked_9", "carLocked_10", "carLocked_11",
        "carLocked_0",  // forced to owned after the absent ones are filled
        "soundLevel", "joystick", "vibration", "driveMode", "level", "lastIntersititalShowLevel",
        "newCarReady", "randomLevel", "totalCoin", "isTutorialComplete", "engineUpgrade",
        "transmissionUpgrade", "coolerUpgrade", "offlineEarningUpgrade", "lastLogin", "username",
        "levelStatus", "selectedCategoryPage", "selectedCarIndex", "myCarIndex", "tryAgainBoost",
    };
    EXPECT_EQ(store.writes, expected);
}

struct IntProperty {
    const char* name;
    int (*get)();
    int fallback;       // read from a store that lacks the key
    int afterCreation;  // read right after a fresh install's creation
};

const IntProperty kIntProperties[] = {
    {"SoundLevel", &GameManager::SoundLevel, 0, 1},
    {"Joystick", &GameManager::Joystick, 0, 1},
    {"Vibration", &GameManager::Vibration, 1, 1},
    {"DriveMode", &GameManager::DriveMode, 0, 0},
    {"Level", &GameManager::Level, 1, 1},
    {"LastIntersititalShowLevel", &GameManager::LastIntersititalShowLevel, 1, 0},
    {"NewCarReady", &GameManager::NewCarReady, 1, 0},
    {"RandomLevel", &GameManager::RandomLevel, 0, 0},
    {"TotalCoin", &GameManager::TotalCoin, 0, 0},
    {"Tutorial", &GameManager::Tutorial, 0, 0},
    {"EngineUpgrade", &GameManager::EngineUpgrade, 0, 0},
    {"TransmissionUpgrade", &GameManager::TransmissionUpgrade, 0, 0},
    {"CoolerUpgrade", &GameManager::CoolerUpgrade, 0, 0},
    {"OfflineEarningUpgrade", &GameManager::OfflineEarningUpgrade, 0, 0},
    {"LevelStatus", &GameManager::LevelStatus, 0, 0},
    {"SelectedCategoryPage", &GameManager::SelectedCategoryPage, 0, 0},
    {"SelectedCarIndex", &GameManager::SelectedCarIndex, 0, 0},
    {"MyCarIndex", &GameManager::MyCarIndex, 0, 0},
    {"TryAgainBoost", &GameManager::TryAgainBoost, 0, 0},
    {"OfflineOrCooler", &GameManager::OfflineOrCooler, 0, 0},
};

TEST_F(GameManagerTest, GettersFallBackOnlyForAbsentKeys) {
    for (const IntProperty& p : kIntProperties) {
        SCOPED_TRACE(std::string(p.name) + " before creation");
        EXPECT_EQ(p.get(), p.fallback);
    }
    EXPECT_EQ(GameManager::Username(), "You");
    EXPECT_EQ(GameManager::LastLogin(), kPinnedNow);
    EXPECT_TRUE(store.writes.empty()) << "a getter wrote to the store";

    LoadScene();
    for (const IntProperty& p : kIntProperties) {
        SCOPED_TRACE(std::string(p.name) + " after creation");
        EXPECT_EQ(p.get(), p.afterCreation);
    }
}

TEST_F(GameManagerTest, LastLoginReadsNowUntilStored) {
    EXPECT_EQ(GameManager::LastLogin(), kPinnedNow);
    GameManager::SetLastLogin("1/2/2025 3:04:05 PM");
    EXPECT_EQ(GameManager::LastLogin(), "1/2/2025 3:04:05 PM");
    LoadScene();  // creation must not refresh a stored time stamp
    EXPECT_EQ(GameManager::LastLogin(), "1/2/2025 3:04:05 PM");
}

struct IntSetter {
    const char* key;
    void (*set)(int);
    int (*get)();
};

TEST_F(GameManagerTest, SettersWriteTheirOwnKeyAndEveryReadSeesIt) {
    const IntSetter setters[] = {
        {"soundLevel", &GameManager::SetSoundLevel, &GameManager::SoundLevel},
        {"joystick", &GameManager::SetJoystick, &GameManager::Joystick},
        {"vibration", &GameManager::SetVibration, &GameManager::Vibration},
        {"driveMode", &GameManager::SetDriveMode, &GameManager::DriveMode},
        {"level", &GameManager::SetLevel, &GameManager::Level},
        {"lastIntersititalShowLevel", &GameManager::SetLastIntersititalShowLevel,
         &GameManager::LastIntersititalShowLevel},
        {"newCarReady", &GameManager::SetNewCarReady, &GameManager::NewCarReady},
        {"randomLevel", &GameManager::SetRandomLevel, &GameManager::RandomLevel},
        {"totalCoin", &GameManager::SetTotalCoin, &GameManager::TotalCoin},
        {"isTutorialComplete", &GameManager::SetTutorial, &GameManager::Tutorial},
        {"engineUpgrade", &GameManager::SetEngineUpgrade, &GameManager::EngineUpgrade},
        {"transmissionUpgrade", &GameManager::SetTransmissionUpgrade, &GameManager::TransmissionUpgrade},
        {"coolerUpgrade", &GameManager::SetCoolerUpgrade, &GameManager::CoolerUpgrade},
        {"offlineEarningUpgrade", &GameManager::SetOfflineEarningUpgrade, &GameManager::OfflineEarningUpgrade},
        {"levelStatus", &GameManager::SetLevelStatus, &GameManager::LevelStatus},
        {"selectedCategoryPage", &GameManager::SetSelectedCategoryPage, &GameManager::SelectedCategoryPage},
        {"selectedCarIndex", &GameManager::SetSelectedCarIndex, &GameManager::SelectedCarIndex},
        {"myCarIndex", &GameManager::SetMyCarIndex, &GameManager::MyCarIndex},
        {"tryAgainBoost", &GameManager::SetTryAgainBoost, &GameManager::TryAgainBoost},
        {"offlineOrCooler", &GameManager::SetOfflineOrCooler, &GameManager::OfflineOrCooler},
    };
    LoadScene();
    // Distinct values, so a setter writing its neighbour's key shows up; out-of-range ones
    // because the profile stores whatever it is given.
    int value = 100;
    for (const IntSetter& s : setters) s.set(value++);
    value = 100;
    for (const IntSetter& s : setters) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(store.GetInt(s.key), value);
        EXPECT_EQ(s.get(), value);
        ++value;
    }
    GameManager::SetUsername("Nitro Nina");
    EXPECT_EQ(store.GetString("username"), "Nitro Nina");
    EXPECT_EQ(GameManager::Username(), "Nitro Nina");
    GameManager::SetTotalCoin(-5);
    EXPECT_EQ(GameManager::TotalCoin(), -5);
}

TEST_F(GameManagerTest, FirstCarIsOwnedAfterEveryCreation) {
    store.SetInt("carLocked_0", 0);
    store.SetInt("carLocked_3", 1);
    LoadScene();
    EXPECT_EQ(store.GetInt("carLocked_0"), 1);
    EXPECT_EQ(store.GetInt("carLocked_3"), 1);

    store.SetInt("carLocked_0", 7);
    LoadScene();
    EXPECT_EQ(store.GetInt("carLocked_0"), 1);
    EXPECT_EQ(store.GetInt("carLocked_3"), 1);
}

TEST_F(GameManagerTest, ReloadKeepsOneProfileObjectAndStoredValues) {
    LoadScene();
    GameManager* first = GameManager::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().SurvivesSceneLoad());

    GameManager::SetLevel(12);
    GameManager::SetTotalCoin(4321);
    GameManager::SetUsername("Turbo");
    GameManager::SetLastIntersititalShowLevel(9);
    store.SetInt("carLocked_0", 0);
    for (int load = 0; load < 3; ++load) LoadScene();

    EXPECT_EQ(ProfileObjects(), 1);
    EXPECT_EQ(GameManager::instance, first);
    EXPECT_EQ(GameManager::Level(), 12);
    EXPECT_EQ(GameManager::TotalCoin(), 4321);
    EXPECT_EQ(GameManager::Username(), "Turbo");
    EXPECT_EQ(GameManager::LastIntersititalShowLevel(), 9);
    EXPECT_EQ(store.GetInt("carLocked_0"), 1);
}

TEST_F(GameManagerTest, DuplicateStillFillsInBeforeItGoes) {
    LoadScene();
    GameManager* first = GameManager::instance;
    // A store that lost every key: only the duplicate's creation can fill it.
    engine::MemoryStore emptied;
    GameManager::UseStore(&emptied);
    LoadScene();
    EXPECT_EQ(GameManager::instance, first);
    EXPECT_EQ(ProfileObjects(), 1);
    EXPECT_EQ(emptied.GetInt("level"), 1);
    EXPECT_EQ(emptied.GetInt("soundLevel"), 1);
    EXPECT_EQ(emptied.GetInt("carLocked_0"), 1);
    EXPECT_EQ(emptied.GetString("username"), "You");
    GameManager::UseStore(&store);
}

TEST_F(GameManagerTest, InstanceIsClearedWhenItsWorldEnds) {
    LoadScene();
    EXPECT_NE(GameManager::instance, nullptr);
    world.reset();
    EXPECT_EQ(GameManager::instance, nullptr);
}

TEST_F(GameManagerTest, OfflineOrCoolerReadsZeroUntilWritten) {
    LoadScene();
    LoadScene();
    EXPECT_FALSE(store.HasKey("offlineOrCooler"));
    EXPECT_EQ(GameManager::OfflineOrCooler(), 0);
    GameManager::SetOfflineOrCooler(1);
    LoadScene();
    EXPECT_EQ(GameManager::OfflineOrCooler(), 1);
}

TEST(GameManagerSqlite, ProfileSurvivesARestartOfTheApplication) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("redline-profile-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const auto file = folder / "profile.db";
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch == 0 ? "first launch" : "second launch");
        auto store = engine::SqliteStore::Open(file);
        ASSERT_NE(store, nullptr);
        GameManager::UseStore(store.get());
        {
            engine::World world;
            world.CreateObject("GameManager")->AddComponent<GameManager>();
            if (launch == 0) {
                EXPECT_EQ(GameManager::Level(), 1);
                GameManager::SetLevel(8);
                GameManager::SetUsername("Clutch");
            } else {
                EXPECT_EQ(GameManager::Level(), 8);
                EXPECT_EQ(GameManager::Username(), "Clutch");
                EXPECT_EQ(store->GetInt("carLocked_0"), 1);
            }
        }
        GameManager::UseStore(nullptr);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
