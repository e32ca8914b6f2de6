/*
 * Checks how creating a GameManager fills the profile's key-value store and how the profile reads
 * and writes it afterwards. Each scene load creates a GameManager, which writes the absent keys
 * and forces ownership of the first car; the session then keeps the first object and later copies
 * go away. A recording store and a pinned clock make the writes and the login stamp predictable.
 * The last test uses a database file instead, to carry the values from one world to the next.
 */
#include "game/session/GameManager.h"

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
#include "game/profile/Profile.h"
#include "game/session/GameSession.h"
#include "tests/support/TimeZone.h"

namespace game {
namespace {

// The text form of the instant SetUp pins, with a zero offset because SetUp selects UTC. Change
// both together.
constexpr const char* kPinnedNow = "12/23/2026 6:11:07 AM +00:00";

// Remembers the order of writes, so the fill-in order can be checked.
class RecordingStore final : public engine::KeyValueStore {
public:
    // Reads pass straight through without being logged, so an empty log proves that nothing was
    // written.
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    int GetInt(std::string_view key) const override { return inner.GetInt(key); }
    std::string GetString(std::string_view key) const override { return inner.GetString(key); }
    // As exactly as the real stores: an empty text is a text, not a repaired int.
    engine::StoredKind KindOf(std::string_view key) const override { return inner.KindOf(key); }
    // Logs the key before forwarding, repeats included, so a key written twice appears twice.
    void SetInt(std::string_view key, int value) override {
        writes.emplace_back(key);
        inner.SetInt(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        writes.emplace_back(key);
        inner.SetString(key, value);
    }

    // Tests that write through the outer store land in the log as well; writing to this one
    // directly would bypass it.
    engine::MemoryStore inner;
    std::vector<std::string> writes;
};

class GameManagerTest : public testing::Test {
protected:
    void SetUp() override {
        ::test::UseTimeZone("UTC");
        TheProfile().UseStore(&store);
        // std::tm counts years from 1900 and months from 0, so 11 is December. mktime reads the
        // fields as local time, which is why the zone is set first.
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 11;
        t.tm_mday = 23;
        t.tm_hour = 6;
        t.tm_min = 11;
        t.tm_sec = 7;
        t.tm_isdst = -1;
        const auto pinned = std::chrono::system_clock::from_time_t(std::mktime(&t));
        // Captures the instant by value, since the clock is called long after this local variable
        // is gone.
        TheProfile().SetClock([pinned] { return pinned; });
        // Scene 0 is any scene that carries the profile object, like both of the game's scenes.
        world->Scenes().Register(0, "Race", [](engine::World& w) {
            w.CreateObject("GameManager")->AddComponent<GameManager>();
            w.CreateObject("Road");
        });
    }
    // The world goes first, while the store used by its profile is still alive.
    void TearDown() override { world.reset(); }

    Profile& TheProfile() { return Session(*world).profile; }
    GameManager* Kept() { return Session(*world).gameManager.Get(); }

    // Calling this again in a test acts as a reload: the callback creates another GameManager, and
    // the frames give the duplicate time to disappear before objects are counted.
    void LoadScene() {
        world->LoadSceneNow(0);
        world->RunFrames(2);
    }

    int ProfileObjects() const { return static_cast<int>(world->FindObjectsOfType<GameManager>(true).size()); }

    // Declared before the world and therefore destroyed after it, even without TearDown.
    RecordingStore store;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

struct StoredInt {
    const char* key;
    int value;
};

TEST_F(GameManagerTest, FreshInstallStoresTheCompleteProfile) {
    LoadScene();
    const StoredInt expected[] = {
        {"soundLevel", 1},
        {"joystick", 1},
        {"vibration", 1},
        {"driveMode", 0},
        {"level", 1},
        {"lastIntersititalShowLevel", 0},
        {"newCarReady", 0},
        {"randomLevel", 0},
        {"totalCoin", 0},
        {"isTutorialComplete", 0},
        {"engineUpgrade", 0},
        {"transmissionUpgrade", 0},
        {"coolerUpgrade", 0},
        {"offlineEarningUpgrade", 0},
        {"levelStatus", 0},
        {"selectedCategoryPage", 0},
        {"selectedCarIndex", 0},
        {"myCarIndex", 0},
        {"tryAgainBoost", 0},
        {"carLocked_0", 1},
        {"carLocked_1", 0},
        {"carLocked_2", 0},
        {"carLocked_3", 0},
        {"carLocked_4", 0},
        {"carLocked_5", 0},
        {"carLocked_6", 0},
        {"carLocked_7", 0},
        {"carLocked_8", 0},
        {"carLocked_9", 0},
        {"carLocked_10", 0},
        {"carLocked_11", 0},
    };
    for (const StoredInt& e : expected) {
        SCOPED_TRACE(e.key);
        // Presence is checked apart from the value, because the test is about what was stored, not
        // about what a read of an absent key returns.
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

// The order shows in the log: twelve car keys, the first car once more, then the 23 keys of the
// table, 36 writes in all.
TEST_F(GameManagerTest, CreationFillsInOwnershipFirstThenTheKeyTableInOrder) {
    LoadScene();
    const std::vector<std::string> expected = {
        "carLocked_0",
        "carLocked_1",
        "carLocked_2",
        "carLocked_3",
        "carLocked_4",
        "carLocked_5",
        "carLocked_6",
        "carLocked_7",
        "carLocked_8",
        "carLocked_9",
        "carLocked_10",
        "carLocked_11",
        "carLocked_0",  // forced to owned after the absent ones are filled
        "soundLevel",
        "joystick",
        "vibration",
        "driveMode",
        "level",
        "lastIntersititalShowLevel",
        "newCarReady",
        "randomLevel",
        "totalCoin",
        "isTutorialComplete",
        "engineUpgrade",
        "transmissionUpgrade",
        "coolerUpgrade",
        "offlineEarningUpgrade",
        "lastLogin",
        "username",
        "levelStatus",
        "selectedCategoryPage",
        "selectedCarIndex",
        "myCarIndex",
        "tryAgainBoost",
        "bestTimes",
        "ghostCar",
    };
    // Compares the whole log, so an extra write, a missing one or a swap fails, and so does a
    // write made during the two frames after the load.
    EXPECT_EQ(store.writes, expected);
}

// Pairs a getter with its two expected readings, which can differ because a getter's fallback is
// separate from the value creation stores.
struct IntProperty {
    const char* name;
    int (Profile::*get)() const;
    int fallback;       // read from a store that lacks the key
    int afterCreation;  // read right after a fresh install's creation
};

// SoundLevel shows the difference: it reads 0 while its key is absent and 1 once creation has
// stored it. NewCarReady goes the other way, from 1 to 0. Changing either default must not
// silently change the other.
const IntProperty kIntProperties[] = {
    {"SoundLevel", &Profile::SoundLevel, 0, 1},
    {"Joystick", &Profile::Joystick, 0, 1},
    {"Vibration", &Profile::Vibration, 1, 1},
    {"DriveMode", &Profile::DriveMode, 0, 0},
    {"Level", &Profile::Level, 1, 1},
    {"LastIntersititalShowLevel", &Profile::LastIntersititalShowLevel, 1, 0},
    {"NewCarReady", &Profile::NewCarReady, 1, 0},
    {"RandomLevel", &Profile::RandomLevel, 0, 0},
    {"TotalCoin", &Profile::TotalCoin, 0, 0},
    {"Tutorial", &Profile::Tutorial, 0, 0},
    {"EngineUpgrade", &Profile::EngineUpgrade, 0, 0},
    {"TransmissionUpgrade", &Profile::TransmissionUpgrade, 0, 0},
    {"CoolerUpgrade", &Profile::CoolerUpgrade, 0, 0},
    {"OfflineEarningUpgrade", &Profile::OfflineEarningUpgrade, 0, 0},
    {"LevelStatus", &Profile::LevelStatus, 0, 0},
    {"SelectedCategoryPage", &Profile::SelectedCategoryPage, 0, 0},
    {"SelectedCarIndex", &Profile::SelectedCarIndex, 0, 0},
    {"MyCarIndex", &Profile::MyCarIndex, 0, 0},
    {"TryAgainBoost", &Profile::TryAgainBoost, 0, 0},
    {"OfflineOrCooler", &Profile::OfflineOrCooler, 0, 0},
};

TEST_F(GameManagerTest, GettersFallBackOnlyForAbsentKeys) {
    // Must run before LoadScene, since creation stores most of these keys and hides the fallbacks.
    for (const IntProperty& p : kIntProperties) {
        SCOPED_TRACE(std::string(p.name) + " before creation");
        EXPECT_EQ((TheProfile().*p.get)(), p.fallback);
    }
    EXPECT_EQ(TheProfile().Username(), "You");
    EXPECT_EQ(TheProfile().LastLogin(), kPinnedNow);
    // Covers the username and the time stamp too: the defaults they returned were computed, not
    // saved.
    EXPECT_TRUE(store.writes.empty()) << "a getter wrote to the store";

    LoadScene();
    for (const IntProperty& p : kIntProperties) {
        SCOPED_TRACE(std::string(p.name) + " after creation");
        EXPECT_EQ((TheProfile().*p.get)(), p.afterCreation);
    }
}

// While the key is absent the getter formats the profile's clock, so its answer would move with
// time if the clock were not pinned.
TEST_F(GameManagerTest, LastLoginReadsNowUntilStored) {
    EXPECT_EQ(TheProfile().LastLogin(), kPinnedNow);
    TheProfile().SetLastLogin("1/2/2025 3:04:05 PM");
    EXPECT_EQ(TheProfile().LastLogin(), "1/2/2025 3:04:05 PM");
    LoadScene();  // creation must not refresh a stored time stamp
    EXPECT_EQ(TheProfile().LastLogin(), "1/2/2025 3:04:05 PM");
}

// Joins a key to the setter and getter that should share it, so a wrong key in either one shows.
struct IntSetter {
    const char* key;
    void (Profile::*set)(int);
    int (Profile::*get)() const;
};

TEST_F(GameManagerTest, SettersWriteTheirOwnKeyAndEveryReadSeesIt) {
    const IntSetter setters[] = {
        {"soundLevel", &Profile::SetSoundLevel, &Profile::SoundLevel},
        {"joystick", &Profile::SetJoystick, &Profile::Joystick},
        {"vibration", &Profile::SetVibration, &Profile::Vibration},
        {"driveMode", &Profile::SetDriveMode, &Profile::DriveMode},
        {"level", &Profile::SetLevel, &Profile::Level},
        {"lastIntersititalShowLevel", &Profile::SetLastIntersititalShowLevel, &Profile::LastIntersititalShowLevel},
        {"newCarReady", &Profile::SetNewCarReady, &Profile::NewCarReady},
        {"randomLevel", &Profile::SetRandomLevel, &Profile::RandomLevel},
        {"totalCoin", &Profile::SetTotalCoin, &Profile::TotalCoin},
        {"isTutorialComplete", &Profile::SetTutorial, &Profile::Tutorial},
        {"engineUpgrade", &Profile::SetEngineUpgrade, &Profile::EngineUpgrade},
        {"transmissionUpgrade", &Profile::SetTransmissionUpgrade, &Profile::TransmissionUpgrade},
        {"coolerUpgrade", &Profile::SetCoolerUpgrade, &Profile::CoolerUpgrade},
        {"offlineEarningUpgrade", &Profile::SetOfflineEarningUpgrade, &Profile::OfflineEarningUpgrade},
        {"levelStatus", &Profile::SetLevelStatus, &Profile::LevelStatus},
        {"selectedCategoryPage", &Profile::SetSelectedCategoryPage, &Profile::SelectedCategoryPage},
        {"selectedCarIndex", &Profile::SetSelectedCarIndex, &Profile::SelectedCarIndex},
        {"myCarIndex", &Profile::SetMyCarIndex, &Profile::MyCarIndex},
        {"tryAgainBoost", &Profile::SetTryAgainBoost, &Profile::TryAgainBoost},
        {"offlineOrCooler", &Profile::SetOfflineOrCooler, &Profile::OfflineOrCooler},
    };
    // Creation comes first, so the setters below overwrite stored defaults instead of creating
    // most of the keys.
    LoadScene();
    // Distinct values, so a setter writing its neighbour's key shows up; out-of-range ones
    // because the profile stores whatever it is given.
    int value = 100;
    // Writes 100 to 119 in table order and finishes before anything is read, so a setter that
    // overwrites another's key is caught whichever comes first.
    for (const IntSetter& s : setters) (TheProfile().*s.set)(value++);
    value = 100;
    for (const IntSetter& s : setters) {
        SCOPED_TRACE(s.key);
        // Reads the store directly as well as through the getter; a setter and getter sharing the
        // same wrong key would otherwise agree with each other.
        EXPECT_EQ(store.GetInt(s.key), value);
        EXPECT_EQ((TheProfile().*s.get)(), value);
        ++value;
    }
    TheProfile().SetUsername("Nitro Nina");
    EXPECT_EQ(store.GetString("username"), "Nitro Nina");
    EXPECT_EQ(TheProfile().Username(), "Nitro Nina");
    // A negative balance comes back as it was given, with no clamping at 0.
    TheProfile().SetTotalCoin(-5);
    EXPECT_EQ(TheProfile().TotalCoin(), -5);
}

TEST_F(GameManagerTest, FirstCarIsOwnedAfterEveryCreation) {
    // The key is present with 0, so filling in absent keys would leave it alone; the separate
    // forced write is what turns it into 1.
    store.SetInt("carLocked_0", 0);
    store.SetInt("carLocked_3", 1);
    LoadScene();
    EXPECT_EQ(store.GetInt("carLocked_0"), 1);
    EXPECT_EQ(store.GetInt("carLocked_3"), 1);

    // Any other value is also brought back to exactly 1, this time by the duplicate that the
    // second load creates.
    store.SetInt("carLocked_0", 7);
    LoadScene();
    EXPECT_EQ(store.GetInt("carLocked_0"), 1);
    EXPECT_EQ(store.GetInt("carLocked_3"), 1);
}

TEST_F(GameManagerTest, ReloadKeepsOneProfileObjectAndStoredValues) {
    LoadScene();
    GameManager* first = Kept();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().SurvivesSceneLoad());

    TheProfile().SetLevel(12);
    TheProfile().SetTotalCoin(4321);
    TheProfile().SetUsername("Turbo");
    TheProfile().SetLastIntersititalShowLevel(9);
    // Takes the first car away so that the reloads have something to repair, while the values set
    // above must stay untouched.
    store.SetInt("carLocked_0", 0);
    for (int load = 0; load < 3; ++load) LoadScene();

    EXPECT_EQ(ProfileObjects(), 1);
    // Compares addresses: a replacement object holding the same values would not do.
    EXPECT_EQ(Kept(), first);
    EXPECT_EQ(TheProfile().Level(), 12);
    EXPECT_EQ(TheProfile().TotalCoin(), 4321);
    EXPECT_EQ(TheProfile().Username(), "Turbo");
    EXPECT_EQ(TheProfile().LastIntersititalShowLevel(), 9);
    EXPECT_EQ(store.GetInt("carLocked_0"), 1);
}

TEST_F(GameManagerTest, DuplicateStillFillsInBeforeItGoes) {
    LoadScene();
    GameManager* first = Kept();
    // A store that lost every key: only the duplicate's creation can fill it.
    engine::MemoryStore emptied;
    // Swaps the store under the kept object, which has already done its own filling in and does
    // not repeat it.
    TheProfile().UseStore(&emptied);
    LoadScene();
    EXPECT_EQ(Kept(), first);
    EXPECT_EQ(ProfileObjects(), 1);
    EXPECT_EQ(emptied.GetInt("level"), 1);
    EXPECT_EQ(emptied.GetInt("soundLevel"), 1);
    EXPECT_EQ(emptied.GetInt("carLocked_0"), 1);
    EXPECT_EQ(emptied.GetString("username"), "You");
    // The local store dies at the end of this body, before TearDown destroys the world, so the
    // profile must be pointed back at the fixture's store first.
    TheProfile().UseStore(&store);
}

// Two games in one process: each world keeps its own profile object, on its own profile.
TEST_F(GameManagerTest, EachWorldKeepsItsOwnProfileObject) {
    LoadScene();
    ASSERT_NE(Kept(), nullptr);
    engine::World other;
    engine::MemoryStore otherStore;
    Session(other).profile.UseStore(&otherStore);
    // Checked before the other world loads its scene: the first world's object must not be visible
    // from here.
    EXPECT_EQ(Session(other).gameManager.Get(), nullptr);
    other.Scenes().Register(0, "Race",
                            [](engine::World& w) { w.CreateObject("GameManager")->AddComponent<GameManager>(); });
    other.LoadSceneNow(0);
    other.RunFrames(2);
    ASSERT_NE(Session(other).gameManager.Get(), nullptr);
    EXPECT_NE(Session(other).gameManager.Get(), Kept());
    EXPECT_EQ(ProfileObjects(), 1) << "the other world's copy did not remove this one";
    Session(other).profile.SetLevel(9);
    // Still the default from creation, although the other profile was set to 9.
    EXPECT_EQ(TheProfile().Level(), 1);
    EXPECT_EQ(otherStore.GetInt("level"), 9);
}

TEST_F(GameManagerTest, OfflineOrCoolerReadsZeroUntilWritten) {
    // Creates the object twice, so neither the first creation nor a duplicate's may store this
    // key.
    LoadScene();
    LoadScene();
    EXPECT_FALSE(store.HasKey("offlineOrCooler"));
    EXPECT_EQ(TheProfile().OfflineOrCooler(), 0);
    TheProfile().SetOfflineOrCooler(1);
    // Once a choice is stored, a later creation must leave it as it is.
    LoadScene();
    EXPECT_EQ(TheProfile().OfflineOrCooler(), 1);
}

TEST(GameManagerSqlite, ProfileSurvivesARestartOfTheApplication) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("redline-profile-" + std::to_string(::getpid()));
    // Clears leftovers from an earlier process with the same id; the first launch expects level 1
    // and would fail on an old file. The folder is not created again here, so opening the store
    // has to do that.
    std::filesystem::remove_all(folder);
    const auto file = folder / "profile.db";
    // Each pass opens the file anew and closes it at the end, so the file is the sole carrier of
    // values between launches.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch == 0 ? "first launch" : "second launch");
        auto store = engine::SqliteStore::Open(file);
        ASSERT_NE(store, nullptr);
        {
            // Lives in an inner block so that it is destroyed before the store it points to.
            engine::World world;
            Profile& profile = Session(world).profile;
            profile.UseStore(store.get());
            // Added without a scene and with no frames run, so the profile must already be filled
            // in when AddComponent returns.
            world.CreateObject("GameManager")->AddComponent<GameManager>();
            if (launch == 0) {
                EXPECT_EQ(profile.Level(), 1);
                profile.SetLevel(8);
                profile.SetUsername("Clutch");
            } else {
                // Level 8 can only come from the file, as this world and its profile are new;
                // creation must not have put the default 1 over it.
                EXPECT_EQ(profile.Level(), 8);
                EXPECT_EQ(profile.Username(), "Clutch");
                EXPECT_EQ(store->GetInt("carLocked_0"), 1);
            }
        }
    }
    // Runs after the last store has been closed, so the database is no longer open when its folder
    // is deleted.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
