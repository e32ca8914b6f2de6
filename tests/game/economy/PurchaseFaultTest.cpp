// A career's purchases replayed with a fault at every write in turn, through the store stack the
// game plays on (memory in front of the durable store): whatever write fails or kills the
// process, the coins spent equal the value of what the profile owns, and playing on (or
// launching again) never pays for anything twice.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/MemoryStore.h"
#include "engine/storage/WriteThroughStore.h"
#include "game/economy/ProfileExchange.h"
#include "game/economy/UpgradeKind.h"
#include "game/economy/UpgradePrices.h"
#include "game/economy/UpgradePurchases.h"
#include "game/profile/Profile.h"
#include "game/publisher/Oskalo.h"
#include "game/session/GameManager.h"
#include "tests/game/economy/EconomyFixture.h"
#include "tests/support/FaultyStore.h"

namespace game {
namespace {

using enum UpgradeKind;
using Fault = ::test::FaultyStore::Fault;

constexpr int kStartCoins = 6000;
constexpr int kPayout = 350;
constexpr int kCarIndex = 2;
constexpr int kCarPrice = 1200;
constexpr std::string_view kOldVisit = "1/2/2027 9:00:00 AM";
constexpr std::string_view kThisVisit = "1/4/2027 10:30:00 PM";

// What the career buys, in order: every kind the screen sells, more than one level of some.
struct Goal {
    UpgradeKind kind;
    int level;
};
constexpr Goal kGoals[] = {{Engine, 3}, {Transmission, 1}, {Cooler, 2}, {OfflineEarning, 2}};

// One launch of the career: bank the time away unless this visit was banked, then buy up to the
// goals, then the car unless it is owned — each decided from what the profile holds, as the
// screens decide.
void PlayCareer(Profile& profile) {
    Oskalo analytics;
    test::ScriptedRewardedAds ads;
    if (profile.LastLogin() != kThisVisit) BankOfflineEarnings(profile, profile.TotalCoin() + kPayout, kThisVisit);
    UpgradePurchases shop({}, profile, analytics);
    for (const Goal& goal : kGoals) {
        while ((profile.*UpgradeInfo(goal.kind).level)() < goal.level) {
            ASSERT_EQ(shop.Press(goal.kind, ads), UpgradePurchases::PressResult::Bought);
        }
    }
    if (profile.Store().GetInt(Profile::CarLockedKey(kCarIndex)) == 0) {
        BuyCar(profile, profile.TotalCoin() - kCarPrice, kCarIndex);
    }
}

// The profile a player starts the career with, written straight to the disk.
void WriteStartingProfile(engine::MemoryStore& disk) {
    Profile profile;
    profile.UseStore(&disk);
    profile.FillMissingKeys();
    profile.CarUnlockKeys(GameManager::kCarCount);
    profile.SetTotalCoin(kStartCoins);
    profile.SetLastLogin(kOldVisit);
}

// Coins the profile should hold for what it owns: every upgrade level and the car at their
// prices, the payout if this visit was banked.
int CoinsOwed(const engine::KeyValueStore& store) {
    Profile profile;
    profile.UseStore(const_cast<engine::KeyValueStore*>(&store));
    const UpgradePrices prices = UpgradePrices::Defaults();
    int coins = kStartCoins + (profile.LastLogin() == kThisVisit ? kPayout : 0);
    for (const UpgradeKind kind : kUpgradeKinds) {
        for (int level = 0; level < (profile.*UpgradeInfo(kind).level)(); ++level) coins -= prices.Price(kind, level);
    }
    if (store.GetInt(Profile::CarLockedKey(kCarIndex)) == 1) coins -= kCarPrice;
    return coins;
}

// The keys the career touches, as one comparable text.
std::string Holdings(const engine::KeyValueStore& store) {
    std::string text;
    for (const Profile::Key& row : Profile::Keys()) {
        text += std::string(row.key) + "=" + std::to_string(store.GetInt(row.key)) + store.GetString(row.key) + " ";
    }
    return text + "car=" + std::to_string(store.GetInt(Profile::CarLockedKey(kCarIndex)));
}

class PurchaseFaultTest : public testing::Test {
protected:
    void SetUp() override {
        WriteStartingProfile(cleanDisk);
        engine::MemoryStore disk = cleanDisk;
        ::test::FaultyStore counter(disk, 0, Fault::Fail);
        engine::WriteThroughStore memory(counter);
        Profile profile;
        profile.UseStore(&memory);
        PlayCareer(profile);
        writes = counter.Writes();
        finished = Holdings(disk);
    }

    engine::MemoryStore cleanDisk;
    int writes = 0;        // in a career without faults
    std::string finished;  // what that career ends owning
};

TEST_F(PurchaseFaultTest, TheCareerWithoutFaultsBuysEverythingAndBalances) {
    // Enough writes that the sweeps below cross every exchange; the upgrades, car and payout.
    ASSERT_GE(writes, 10);
    engine::MemoryStore disk = cleanDisk;
    Profile profile;
    profile.UseStore(&disk);
    PlayCareer(profile);
    EXPECT_EQ(profile.EngineUpgrade(), 3);
    EXPECT_EQ(profile.SelectedCarIndex(), kCarIndex);
    EXPECT_EQ(profile.TotalCoin(), CoinsOwed(disk));
    EXPECT_LT(profile.TotalCoin(), kStartCoins);
}

TEST_F(PurchaseFaultTest, AKillAtAnyWriteLeavesABalancedProfileAndTheNextLaunchPaysNothingTwice) {
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE("killed at write " + std::to_string(n));
        engine::MemoryStore disk = cleanDisk;
        {
            ::test::FaultyStore dying(disk, n, Fault::Die);
            engine::WriteThroughStore memory(dying);
            Profile profile;
            profile.UseStore(&memory);
            EXPECT_THROW(PlayCareer(profile), ::test::FaultyStore::ProcessDied);
        }
        EXPECT_EQ(disk.GetInt("totalCoin"), CoinsOwed(disk));

        engine::WriteThroughStore relaunched(disk);
        Profile profile;
        profile.UseStore(&relaunched);
        PlayCareer(profile);
        EXPECT_EQ(Holdings(disk), finished);
    }
}

TEST_F(PurchaseFaultTest, AFailedWriteIsNeverHalfOnDiskAndLandsWholeWithTheNextOne) {
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE("failed at write " + std::to_string(n));
        engine::MemoryStore disk = cleanDisk;
        ::test::FaultyStore failing(disk, n, Fault::Fail);
        int checked = 0;
        failing.afterWrite = [&] {
            ++checked;
            EXPECT_EQ(disk.GetInt("totalCoin"), CoinsOwed(disk)) << "after write " << failing.Writes();
        };
        engine::WriteThroughStore memory(failing);
        Profile profile;
        profile.UseStore(&memory);
        PlayCareer(profile);
        // The game played on what memory holds, as if nothing had failed.
        EXPECT_EQ(Holdings(memory), finished);
        // The last write has nothing after it to carry it; quitting flushes it.
        EXPECT_TRUE(memory.Flush());
        EXPECT_FALSE(memory.HasPendingWrites());
        EXPECT_EQ(profile.SaveProblem(), "");
        EXPECT_EQ(Holdings(disk), finished);
        EXPECT_GE(checked, writes - 1);
    }
}

TEST_F(PurchaseFaultTest, WhileAWriteIsHeldBackTheProfileSaysWhy) {
    engine::MemoryStore disk = cleanDisk;
    ::test::FaultyStore failing(disk, 2, Fault::Fail);
    engine::WriteThroughStore memory(failing);
    Profile profile;
    profile.UseStore(&memory);
    Oskalo analytics;
    test::ScriptedRewardedAds ads;
    UpgradePurchases shop({}, profile, analytics);
    ASSERT_EQ(shop.Press(Engine, ads), UpgradePurchases::PressResult::Bought);
    EXPECT_EQ(profile.SaveProblem(), "");
    ASSERT_EQ(shop.Press(Engine, ads), UpgradePurchases::PressResult::Bought);
    EXPECT_EQ(profile.SaveProblem(), "the disk is full");
    EXPECT_EQ(disk.GetInt("engineUpgrade"), 1);
    EXPECT_EQ(profile.EngineUpgrade(), 2);
    ASSERT_EQ(shop.Press(Engine, ads), UpgradePurchases::PressResult::Bought);
    EXPECT_EQ(profile.SaveProblem(), "");
    EXPECT_EQ(disk.GetInt("engineUpgrade"), 3);
}

}  // namespace
}  // namespace game
