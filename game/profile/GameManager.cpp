/*
 * Keeps the player's profile in a key-value store and fills in what is missing whenever a
 * component of this type wakes. A table holds each key's name and defaults, and the small read and
 * write helpers look up their row there, so the getters and setters only name a key. Reads go to
 * the store and never to the static mirrors, which change only when a setter runs. Install the
 * store before the first Awake, or the defaults go into the in-memory fallback instead.
 */
#include "game/profile/GameManager.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"
#include "game/profile/DateTimeText.h"
#include "game/profile/ProfileLimits.h"

namespace game {
namespace {

// Not owned: whoever installs the store must keep it alive while the profile is in use.
engine::KeyValueStore* gStore = nullptr;

// Created on first use and kept until the program ends. Its contents are not carried over when a
// real store is installed.
engine::KeyValueStore& FallbackStore() {
    static engine::MemoryStore store;
    return store;
}

std::string UsernameDefault() { return "You"; }

// One row per profile key, in the order creation fills them in. Text keys give one default
// for both creation and an absent read; "lastLogin"'s is the moment of asking.
struct ProfileKey {
    std::string_view key;
    // Chooses between SetString with `textDefault` and SetInt with `onCreation` when the key is
    // filled in.
    bool isText;
    bool filledOnCreation;
    // Written into a profile that lacks the key. It may differ from `ifAbsent`: "soundLevel" is
    // created as 1 but reads 0 when the key is missing.
    int onCreation;
    // Returned by ReadInt for a missing key without being stored, so the key stays missing.
    int ifAbsent;
    // A function, so that the default is worked out when asked for. ReadText calls it without a
    // null check, so every text row needs one.
    std::string (*textDefault)();
};

// These values index kKeys, so both lists must keep the same order. A swapped pair would still
// compile, but the two accessors would then use each other's key.
enum Key : size_t {
    kSoundLevel,
    kJoystick,
    kVibration,
    kDriveMode,
    kLevel,
    kLastIntersititalShowLevel,
    kNewCarReady,
    kRandomLevel,
    kTotalCoin,
    kTutorial,
    kEngineUpgrade,
    kTransmissionUpgrade,
    kCoolerUpgrade,
    kOfflineEarningUpgrade,
    kLastLogin,
    kUsername,
    kLevelStatus,
    kSelectedCategoryPage,
    kSelectedCarIndex,
    kMyCarIndex,
    kTryAgainBoost,
    kOfflineOrCooler,
    kKeyCount
};

// The key strings are the stored format: after a rename, existing profiles read as if the value
// had never been saved, and creation fills in the default under the new name.
constexpr std::array<ProfileKey, kKeyCount> kKeys = {{
    {"soundLevel", false, true, 1, 0, nullptr},
    {"joystick", false, true, 1, 0, nullptr},
    {"vibration", false, true, 1, 1, nullptr},
    {"driveMode", false, true, 0, 0, nullptr},
    {"level", false, true, 1, 1, nullptr},
    // Creation writes 0 but an absent key reads 1: only a profile that lost the key sees 1.
    {"lastIntersititalShowLevel", false, true, 0, 1, nullptr},
    {"newCarReady", false, true, 0, 1, nullptr},
    {"randomLevel", false, true, 0, 0, nullptr},
    {"totalCoin", false, true, 0, 0, nullptr},
    {"isTutorialComplete", false, true, 0, 0, nullptr},
    {"engineUpgrade", false, true, 0, 0, nullptr},
    {"transmissionUpgrade", false, true, 0, 0, nullptr},
    {"coolerUpgrade", false, true, 0, 0, nullptr},
    {"offlineEarningUpgrade", false, true, 0, 0, nullptr},
    {"lastLogin", true, true, 0, 0, &DateTimeText::NowText},
    {"username", true, true, 0, 0, &UsernameDefault},
    {"levelStatus", false, true, 0, 0, nullptr},
    {"selectedCategoryPage", false, true, 0, 0, nullptr},
    {"selectedCarIndex", false, true, 0, 0, nullptr},
    {"myCarIndex", false, true, 0, 0, nullptr},
    {"tryAgainBoost", false, true, 0, 0, nullptr},
    // Whoever first decides between offline earnings and the cooler writes it.
    {"offlineOrCooler", false, false, 0, 0, nullptr},
}};

// HasKey is asked first so that a stored 0 is told apart from a missing key, which gives the row's
// own default.
int ReadInt(Key k) {
    const ProfileKey& row = kKeys[k];
    engine::KeyValueStore& store = GameManager::Store();
    return store.HasKey(row.key) ? store.GetInt(row.key) : row.ifAbsent;
}

std::string ReadText(Key k) {
    const ProfileKey& row = kKeys[k];
    engine::KeyValueStore& store = GameManager::Store();
    return store.HasKey(row.key) ? store.GetString(row.key) : row.textDefault();
}

// Sets the mirror and the store together. No range is checked here, so setters store whatever they
// are given.
void WriteInt(Key k, int& mirror, int value) {
    mirror = value;
    GameManager::Store().SetInt(kKeys[k].key, mirror);
}

// The store is given the mirror, because `value` has been moved from by then.
void WriteText(Key k, std::string& mirror, std::string value) {
    mirror = std::move(value);
    GameManager::Store().SetString(kKeys[k].key, mirror);
}

// Goes straight to the store, so the mirrors don't pick up these defaults. Keys already present
// are left alone, which makes it harmless to run on every scene load.
void FillMissingKeys() {
    engine::KeyValueStore& store = GameManager::Store();
    for (const ProfileKey& row : kKeys) {
        if (!row.filledOnCreation || store.HasKey(row.key)) continue;
        if (row.isText) {
            store.SetString(row.key, row.textDefault());
        } else {
            store.SetInt(row.key, row.onCreation);
        }
    }
}

}  // namespace

// The component that stays; null before the first Awake and again once that component is
// destroyed.
GameManager* GameManager::instance = nullptr;

// The mirrors start at 0 or empty on each run, whatever the store holds, until their setter is
// called. Use the getters for the saved value.
int GameManager::selectedCategoryPage = 0;
int GameManager::selectedCarIndex = 0;
int GameManager::myCarIndex = 0;
int GameManager::soundLevel = 0;
int GameManager::joystick = 0;
int GameManager::vibration = 0;
int GameManager::driveMode = 0;
int GameManager::level = 0;
int GameManager::lastIntersititalShowLevel = 0;
int GameManager::newCarReady = 0;
int GameManager::randomLevel = 0;
int GameManager::totalCoin = 0;
int GameManager::isTutorialComplete = 0;
int GameManager::engineUpgrade = 0;
int GameManager::transmissionUpgrade = 0;
int GameManager::coolerUpgrade = 0;
int GameManager::offlineEarningUpgrade = 0;
std::string GameManager::lastLogin;
std::string GameManager::username;
int GameManager::levelStatus = 0;
int GameManager::tryAgainBoost = 0;
int GameManager::offlineOrCooler = 0;

void GameManager::UseStore(engine::KeyValueStore* store) { gStore = store; }

// Looked up on each call, so installing another store takes effect at once, and installing null
// brings the fallback back.
engine::KeyValueStore& GameManager::Store() { return gStore ? *gStore : FallbackStore(); }

// Despite the name, 1 means owned and 0 means not owned.
std::string GameManager::CarLockedKey(int carIndex) { return "carLocked_" + std::to_string(carIndex); }

// Covers "carLocked_0" to "carLocked_11". These keys are outside kKeys, so FillMissingKeys doesn't
// handle them.
void GameManager::CarUnlockKeys() {
    engine::KeyValueStore& store = Store();
    for (int n = 0; n < kCarCount; ++n) {
        const std::string key = CarLockedKey(n);
        // Only missing keys are written; this runs on every Awake, and an unconditional 0 would
        // take away cars the player owns.
        if (!store.HasKey(key)) store.SetInt(key, 0);
    }
    // Whatever was stored, the first car is always owned.
    store.SetInt(CarLockedKey(0), 1);
}

void GameManager::Awake() {
    if (instance) {
        world().Destroy(&gameObject());
    } else {
        instance = this;
        world().DontDestroyOnLoad(&gameObject());
    }
    // A duplicate about to go still fills in: a scene may bring the only copy of a new key.
    CarUnlockKeys();
    // Comes before the repair so that the defaults just written pass through it as well.
    FillMissingKeys();
    // Before any reader starts: a value from a damaged or hand-edited file is raced only after
    // it has been brought back inside its limit.
    ProfileLimits::Repair(Store());
}

void GameManager::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the pointer to the component that stays.
    if (instance == this) instance = nullptr;
}

int GameManager::SoundLevel() { return ReadInt(kSoundLevel); }
void GameManager::SetSoundLevel(int value) { WriteInt(kSoundLevel, soundLevel, value); }
int GameManager::Joystick() { return ReadInt(kJoystick); }
void GameManager::SetJoystick(int value) { WriteInt(kJoystick, joystick, value); }
int GameManager::Vibration() { return ReadInt(kVibration); }
void GameManager::SetVibration(int value) { WriteInt(kVibration, vibration, value); }
int GameManager::DriveMode() { return ReadInt(kDriveMode); }
void GameManager::SetDriveMode(int value) { WriteInt(kDriveMode, driveMode, value); }
int GameManager::Level() { return ReadInt(kLevel); }
void GameManager::SetLevel(int value) { WriteInt(kLevel, level, value); }
int GameManager::LastIntersititalShowLevel() { return ReadInt(kLastIntersititalShowLevel); }
void GameManager::SetLastIntersititalShowLevel(int value) {
    WriteInt(kLastIntersititalShowLevel, lastIntersititalShowLevel, value);
}
// A fresh profile reads 0 here, as creation writes it; 1 is seen only while the key is missing.
int GameManager::NewCarReady() { return ReadInt(kNewCarReady); }
void GameManager::SetNewCarReady(int value) { WriteInt(kNewCarReady, newCarReady, value); }
int GameManager::RandomLevel() { return ReadInt(kRandomLevel); }
void GameManager::SetRandomLevel(int value) { WriteInt(kRandomLevel, randomLevel, value); }
int GameManager::TotalCoin() { return ReadInt(kTotalCoin); }
void GameManager::SetTotalCoin(int value) { WriteInt(kTotalCoin, totalCoin, value); }
// Stored as "isTutorialComplete", unlike the accessor's name.
int GameManager::Tutorial() { return ReadInt(kTutorial); }
void GameManager::SetTutorial(int value) { WriteInt(kTutorial, isTutorialComplete, value); }
int GameManager::EngineUpgrade() { return ReadInt(kEngineUpgrade); }
void GameManager::SetEngineUpgrade(int value) { WriteInt(kEngineUpgrade, engineUpgrade, value); }
int GameManager::TransmissionUpgrade() { return ReadInt(kTransmissionUpgrade); }
void GameManager::SetTransmissionUpgrade(int value) { WriteInt(kTransmissionUpgrade, transmissionUpgrade, value); }
int GameManager::CoolerUpgrade() { return ReadInt(kCoolerUpgrade); }
void GameManager::SetCoolerUpgrade(int value) { WriteInt(kCoolerUpgrade, coolerUpgrade, value); }
int GameManager::OfflineEarningUpgrade() { return ReadInt(kOfflineEarningUpgrade); }
void GameManager::SetOfflineEarningUpgrade(int value) {
    WriteInt(kOfflineEarningUpgrade, offlineEarningUpgrade, value);
}
std::string GameManager::LastLogin() { return ReadText(kLastLogin); }
void GameManager::SetLastLogin(std::string value) { WriteText(kLastLogin, lastLogin, std::move(value)); }
std::string GameManager::Username() { return ReadText(kUsername); }
void GameManager::SetUsername(std::string value) { WriteText(kUsername, username, std::move(value)); }
int GameManager::LevelStatus() { return ReadInt(kLevelStatus); }
void GameManager::SetLevelStatus(int value) { WriteInt(kLevelStatus, levelStatus, value); }
int GameManager::SelectedCategoryPage() { return ReadInt(kSelectedCategoryPage); }
void GameManager::SetSelectedCategoryPage(int value) { WriteInt(kSelectedCategoryPage, selectedCategoryPage, value); }
int GameManager::SelectedCarIndex() { return ReadInt(kSelectedCarIndex); }
void GameManager::SetSelectedCarIndex(int value) { WriteInt(kSelectedCarIndex, selectedCarIndex, value); }
int GameManager::MyCarIndex() { return ReadInt(kMyCarIndex); }
void GameManager::SetMyCarIndex(int value) { WriteInt(kMyCarIndex, myCarIndex, value); }
int GameManager::TryAgainBoost() { return ReadInt(kTryAgainBoost); }
void GameManager::SetTryAgainBoost(int value) { WriteInt(kTryAgainBoost, tryAgainBoost, value); }
// Reads 0 both when 0 was stored and when nothing was written yet; only HasKey on the store tells
// these apart.
int GameManager::OfflineOrCooler() { return ReadInt(kOfflineOrCooler); }
void GameManager::SetOfflineOrCooler(int value) { WriteInt(kOfflineOrCooler, offlineOrCooler, value); }

}  // namespace game
