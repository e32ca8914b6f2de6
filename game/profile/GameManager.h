#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class KeyValueStore;
}

namespace game {

// The player's profile: every remembered value lives in the installed key-value store under a
// fixed key, and these static properties are the only way the game reads or writes it. Getters
// read the store on every call, so a value written anywhere is seen everywhere at once.
//
// A GameManager component sits in every scene. The first one created stays for the whole run;
// each creation (also of the duplicates that destroy themselves) fills in missing keys so a
// fresh install starts from a complete profile.
class GameManager : public engine::Component {
public:
    static constexpr int kCarCount = 12;

    static GameManager* instance;

    // Installed once by the app (SQLite) or by a test (memory). Until then a private in-memory
    // store answers, so tools that never install one still run.
    static void UseStore(engine::KeyValueStore* store);
    [[nodiscard]] static engine::KeyValueStore& Store();

    // "carLocked_" + index: 1 = the car is owned. Addressed by key only (award flow, car shop).
    [[nodiscard]] static std::string CarLockedKey(int carIndex);
    // Ownership keys of a fresh install; car 0 is owned after every creation.
    static void CarUnlockKeys();

    [[nodiscard]] static int SoundLevel();
    static void SetSoundLevel(int value);
    [[nodiscard]] static int Joystick();
    static void SetJoystick(int value);
    [[nodiscard]] static int Vibration();
    static void SetVibration(int value);
    [[nodiscard]] static int DriveMode();
    static void SetDriveMode(int value);
    [[nodiscard]] static int Level();
    static void SetLevel(int value);
    [[nodiscard]] static int LastIntersititalShowLevel();
    static void SetLastIntersititalShowLevel(int value);
    [[nodiscard]] static int NewCarReady();
    static void SetNewCarReady(int value);
    [[nodiscard]] static int RandomLevel();
    static void SetRandomLevel(int value);
    [[nodiscard]] static int TotalCoin();
    static void SetTotalCoin(int value);
    [[nodiscard]] static int Tutorial();
    static void SetTutorial(int value);
    [[nodiscard]] static int EngineUpgrade();
    static void SetEngineUpgrade(int value);
    [[nodiscard]] static int TransmissionUpgrade();
    static void SetTransmissionUpgrade(int value);
    [[nodiscard]] static int CoolerUpgrade();
    static void SetCoolerUpgrade(int value);
    [[nodiscard]] static int OfflineEarningUpgrade();
    static void SetOfflineEarningUpgrade(int value);
    // Local date and time in DateTimeText's form; reads as "now" while nothing is stored.
    [[nodiscard]] static std::string LastLogin();
    static void SetLastLogin(std::string value);
    [[nodiscard]] static std::string Username();
    static void SetUsername(std::string value);
    [[nodiscard]] static int LevelStatus();
    static void SetLevelStatus(int value);
    [[nodiscard]] static int SelectedCategoryPage();
    static void SetSelectedCategoryPage(int value);
    [[nodiscard]] static int SelectedCarIndex();
    static void SetSelectedCarIndex(int value);
    [[nodiscard]] static int MyCarIndex();
    static void SetMyCarIndex(int value);
    [[nodiscard]] static int TryAgainBoost();
    static void SetTryAgainBoost(int value);
    // Never filled in on creation: the car set-up and the launch screen write it.
    [[nodiscard]] static int OfflineOrCooler();
    static void SetOfflineOrCooler(int value);

    // Mirrors of the last value set; the shop's three are public as the game has them.
    static int selectedCategoryPage;
    static int selectedCarIndex;
    static int myCarIndex;

    void Awake() override;
    void OnDestroy() override;

private:
    // Mirrors of the last value set; nothing reads them, the getters ask the store.
    static int soundLevel;
    static int joystick;
    static int vibration;
    static int driveMode;
    static int level;
    static int lastIntersititalShowLevel;
    static int newCarReady;
    static int randomLevel;
    static int totalCoin;
    static int isTutorialComplete;
    static int engineUpgrade;
    static int transmissionUpgrade;
    static int coolerUpgrade;
    static int offlineEarningUpgrade;
    static std::string lastLogin;
    static std::string username;
    static int levelStatus;
    static int tryAgainBoost;
    static int offlineOrCooler;
};

}  // namespace game
