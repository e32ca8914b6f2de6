// The claim on a data folder: one holder at a time, a refused claim writes nothing, and the
// lock goes with its holder.

#include "engine/storage/FolderLock.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::test::ReadBytes;

class FolderLockTest : public testing::Test {
protected:
    ::test::TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order.
    fs::path lockFile = folder.Path() / "data" / "redline.lock";
};

TEST_F(FolderLockTest, OneHolderAtATimeAndTheRefusedClaimWritesNothing) {
    FolderLock first = FolderLock::Take(lockFile);
    ASSERT_EQ(first.GetState(), FolderLock::State::Held) << first.Detail();
    const std::string holder = std::to_string(::getpid());
    EXPECT_EQ(ReadBytes(lockFile), holder + "\n");

    struct stat before {};
    ASSERT_EQ(::stat(lockFile.c_str(), &before), 0);
    // Both claims come from this one process, so a lock owned per process, as fcntl record locks
    // are, would grant the second one and fail here.
    const FolderLock second = FolderLock::Take(lockFile);
    EXPECT_EQ(second.GetState(), FolderLock::State::HeldElsewhere);
    EXPECT_EQ(second.Detail(), holder);
    struct stat after {};
    ASSERT_EQ(::stat(lockFile.c_str(), &after), 0);
    // The same process id written again would leave identical bytes, so the modification time is
    // what shows that nothing was written.
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(ReadBytes(lockFile), holder + "\n");

    // Moving the claim keeps it; only the last owner's end releases it.
    FolderLock moved = std::move(first);
    EXPECT_EQ(FolderLock::Take(lockFile).GetState(), FolderLock::State::HeldElsewhere);
    // Assigning over the held claim must let go of the old lock file, which the next line proves
    // by taking it again.
    moved = FolderLock::Take(folder.Path() / "other.lock");
    EXPECT_EQ(FolderLock::Take(lockFile).GetState(), FolderLock::State::Held);
}

// A holder killed outright leaves its lock file behind, which must not lock the player out.
TEST_F(FolderLockTest, AKilledHoldersLockIsFreeAgain) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        const FolderLock held = FolderLock::Take(lockFile);
        const char state = held.GetState() == FolderLock::State::Held ? 'h' : 'x';
        if (::write(ready[1], &state, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char state = 0;
    // The byte arrives only after the child has tried its claim, so the parent cannot get there
    // first. If the child dies early, the closed pipe makes this read return 0 instead of hanging.
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(state, 'h');
    const FolderLock whileAlive = FolderLock::Take(lockFile);
    EXPECT_EQ(whileAlive.GetState(), FolderLock::State::HeldElsewhere);
    EXPECT_EQ(whileAlive.Detail(), std::to_string(child));

    ::kill(child, SIGKILL);
    // The signal only starts the child's end. Waiting for it ensures that its descriptors are
    // closed, and any lock on them gone, before the claim below.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(fs::exists(lockFile));
    EXPECT_EQ(FolderLock::Take(lockFile).GetState(), FolderLock::State::Held);
}

TEST_F(FolderLockTest, AFolderThatCannotHoldTheFileIsUnavailable) {
    // A regular file stands where the parent folder should be, so neither the folder nor the lock
    // file can be created.
    const fs::path blocker = folder.Path() / "blocker";
    std::ofstream(blocker) << "a file, not a folder";
    const FolderLock lock = FolderLock::Take(blocker / "redline.lock");
    EXPECT_EQ(lock.GetState(), FolderLock::State::Unavailable);
    EXPECT_NE(lock.Detail().find("redline.lock"), std::string::npos) << lock.Detail();
}

}  // namespace
}  // namespace engine
