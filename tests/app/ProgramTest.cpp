// The program as a process: a second copy on a data folder in use steps back with exit code 3
// and leaves the first copy's progress alone.

#include "app/Program.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace app {
namespace {

namespace fs = std::filesystem;
using ::test::ReadBytes;

// Runs RunProgram(args) in a child process with its stdout and stderr sent to files; returns
// the child's id.
pid_t StartProgram(std::vector<std::string> args, const fs::path& out, const fs::path& err) {
    const pid_t child = ::fork();
    // The parent, or a failed fork with its -1, leaves here. Everything below runs in the child,
    // which must end in _exit: returning would carry on a second copy of the test runner.
    if (child != 0) return child;
    const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outFile < 0 || errFile < 0 || ::dup2(outFile, 1) < 0 || ::dup2(errFile, 2) < 0) ::_exit(100);
    args.insert(args.begin(), "redline");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    const int code = RunProgram(static_cast<int>(argv.size()), argv.data());
    // _exit does not flush stdio buffers, so output still held in them would never reach the files
    // the test reads back.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
}

// A child ended by a signal gives -1, so a crash cannot pass for an exit code.
int Wait(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives -1 when the table or the row is missing. Opening read-only without the create flag means
// that asking about an absent database does not create one.
int StoredInt(const fs::path& db, const char* key) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return value;
}

TEST(ProgramTest, ASecondCopyOnTheSameFolderExitsWithThreeAndTouchesNothing) {
    const ::test::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path lock = data / kDataFolderLockName;
    // The first copy has to be still racing when the second one starts, or the folder would be
    // free again.
    constexpr int kRaces = 40;

    const pid_t first = StartProgram({"--headless", "--races", std::to_string(kRaces), "--data-dir", data.string()},
                                     folder.Path() / "first.out", folder.Path() / "first.err");
    ASSERT_GT(first, 0);
    // The holder writes its process id into the lock file once it has the lock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The whole text is compared, newline included, so a half-written id does not end the wait:
    // process 4321 must read as "4321\n".
    while (ReadBytes(lock) != std::to_string(first) + "\n" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(ReadBytes(lock), std::to_string(first) + "\n") << "the first copy never claimed the folder";

    const pid_t second = StartProgram({"--headless", "--races", "1", "--data-dir", data.string()},
                                      folder.Path() / "second.out", folder.Path() / "second.err");
    ASSERT_GT(second, 0);
    // The second copy is waited for before the first, whose lock is what turns it away.
    EXPECT_EQ(Wait(second), kExitDataFolderInUse);
    EXPECT_EQ(ReadBytes(folder.Path() / "second.out"), "");
    const std::string said = ReadBytes(folder.Path() / "second.err");
    // The refusal is a single line on stderr that names both the holder's process id and the
    // folder.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(std::to_string(first)), std::string::npos) << said;
    EXPECT_NE(said.find(data.string()), std::string::npos) << said;

    ASSERT_EQ(Wait(first), 0) << ReadBytes(folder.Path() / "first.err");
    // Every race of the first copy was played and paid into its own profile.
    std::istringstream lines(ReadBytes(folder.Path() / "first.out"));
    std::vector<nlohmann::json> races;
    // Each line of output must be one JSON object; parse throws on anything else and fails the
    // test.
    for (std::string line; std::getline(lines, line);) races.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(races.size(), static_cast<size_t>(kRaces));
    EXPECT_EQ(StoredInt(data / "profile.db", "totalCoin"), races.back().at("coins").get<int>());
    const nlohmann::json& last = races.back();
    // The printed level is the one the race was run at, and a win raises the stored one
    // afterwards: level 7 won leaves 8 in the profile, level 7 lost leaves 7.
    EXPECT_EQ(StoredInt(data / "profile.db", "level"), last.at("level").get<int>() + (last.at("won") == true ? 1 : 0));
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

// A lock file that cannot be opened (here a folder of its name) gives no claim: two copies
// could then each pay into the same profile, so it is refused like a claim held elsewhere.
TEST(ProgramTest, ALockFileThatCannotBeOpenedExitsWithThreeAndTouchesNothing) {
    const ::test::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data / kDataFolderLockName);

    const pid_t run = StartProgram({"--headless", "--races", "1", "--data-dir", data.string()},
                                   folder.Path() / "run.out", folder.Path() / "run.err");
    ASSERT_GT(run, 0);
    EXPECT_EQ(Wait(run), kExitDataFolderInUse);
    EXPECT_EQ(ReadBytes(folder.Path() / "run.out"), "");
    const std::string said = ReadBytes(folder.Path() / "run.err");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(kDataFolderLockName), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(data / "profile.db"));
}

}  // namespace
}  // namespace app
