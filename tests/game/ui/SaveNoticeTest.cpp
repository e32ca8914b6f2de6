/*
 * Checks that a banner tells the player why progress is not being kept, both when a write fails
 * and when the profile has no durable store. Profile writes go through the write-through store
 * into one that fails on its second write, with a plain memory store beneath. The profile reports
 * the problem, and the notice shows it on the next frame.
 */
#include "game/ui/SaveNotice.h"

#include <gtest/gtest.h>

#include "engine/storage/MemoryStore.h"
#include "engine/storage/WriteThroughStore.h"
#include "engine/ui/Text.h"
#include "tests/game/ui/HudFixture.h"
#include "tests/support/FaultyStore.h"

namespace game::test {
namespace {

// The profile on a disk that refuses its second write, as one that fills during play.
class SaveNoticeTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        TheProfile().UseStore(&memory);
        notice = &SaveNotice::Build(*world);
        Frame();
    }
    void TearDown() override {
        // The profile holds the address of a fixture member, so it lets go of it before the base
        // tears down.
        TheProfile().UseStore(nullptr);
        HudFixture::TearDown();
    }
    [[nodiscard]] bool Shown() const { return notice->banner->ActiveSelf(); }

    // Each store is built on the one above it, so the order of these members matters.
    engine::MemoryStore disk;
    ::test::FaultyStore failing{disk, 2, ::test::FaultyStore::Fault::Fail};
    engine::WriteThroughStore memory{failing};
    SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, ShowsWhyOnceWhenAWriteFirstFailsThenGoes) {
    TheProfile().SetTotalCoin(10);
    Frame(10);
    EXPECT_FALSE(Shown()) << "the write landed";

    TheProfile().SetTotalCoin(20);
    Frame();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(notice->reason->text, "PROGRESS CANNOT BE SAVED:\nTHE DISK IS FULL");

    // The shown time turned into frames at 60 a second, with two to spare.
    Frame(static_cast<int>(SaveNotice::kShownSeconds * 60) + 2);
    EXPECT_FALSE(Shown());
    // The disk takes writes again; the notice does not come back for them.
    TheProfile().SetTotalCoin(30);
    EXPECT_EQ(TheProfile().SaveProblem(), "");
    Frame(30);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(disk.GetInt("totalCoin"), 30);
}

TEST_F(SaveNoticeTest, AGameWithoutADurableStoreSaysSoAtOnce) {
    TheProfile().UseStore(nullptr);
    TheProfile().SetNoStoreReason("the data folder cannot be written");
    Frame();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(notice->reason->text, "PROGRESS CANNOT BE SAVED:\nTHE DATA FOLDER CANNOT BE WRITTEN");
}

}  // namespace
}  // namespace game::test
