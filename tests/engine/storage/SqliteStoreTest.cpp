// What only the SQLite store promises: the file outlives a killed process, reads as plain SQL,
// and a damaged file is moved aside (never deleted) while a good or busy one is left alone.

#include "engine/storage/SqliteStore.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::test::ReadBytes;
using ::test::WriteBytes;

long long UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A plain connection, the way the sqlite3 tool or a hand edit reaches the file.
class RawConnection {
public:
    explicit RawConnection(const fs::path& file, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
        if (sqlite3_open_v2(file.c_str(), &database, flags, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(database);
        }
    }
    ~RawConnection() { sqlite3_close(database); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void Run(const char* sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }

    sqlite3* Handle() const { return database; }

private:
    sqlite3* database = nullptr;
};

void RunSql(const fs::path& file, const char* sql) { RawConnection(file).Run(sql); }

struct PrefsRow {
    std::string key;
    std::string kind;
    std::string value;
    std::string storedType;
    bool operator==(const PrefsRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PrefsRow& row) {
    return out << "(" << row.key << ", " << row.kind << ", " << row.value << " as " << row.storedType << ")";
}

std::vector<PrefsRow> ReadPrefs(const fs::path& file) {
    RawConnection connection(file, SQLITE_OPEN_READONLY);
    sqlite3_stmt* statement = nullptr;
    std::vector<PrefsRow> rows;
    if (sqlite3_prepare_v2(connection.Handle(), "SELECT key, kind, value, typeof(value) FROM prefs ORDER BY key", -1,
                           &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(connection.Handle());
        return rows;
    }
    const auto text = [statement](int column) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return value != nullptr ? std::string(value) : std::string();
    };
    while (sqlite3_step(statement) == SQLITE_ROW) {
        rows.push_back({text(0), text(1), text(2), text(3)});
    }
    sqlite3_finalize(statement);
    return rows;
}

// Open's stderr line is part of what it promises, so tests open with stderr captured.
std::unique_ptr<SqliteStore> OpenCapturing(const fs::path& file, std::string& errors) {
    testing::internal::CaptureStderr();
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(file);
    errors = testing::internal::GetCapturedStderr();
    return store;
}

void ExpectOneLine(const std::string& errors) {
    EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
    EXPECT_TRUE(errors.ends_with('\n')) << errors;
}

class SqliteStoreTest : public testing::Test {
protected:
    // Everything in the folder that Open moved aside, side files included.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> moved;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                moved.push_back(entry.path());
            }
        }
        std::ranges::sort(moved);
        return moved;
    }

    ::test::TempFolder folder;
    fs::path file = folder.Path() / "profile.db";
};

TEST_F(SqliteStoreTest, CreatesMissingFoldersAndReopensQuietly) {
    const fs::path nested = folder.Path() / "share" / "redline" / "profile.db";
    {
        auto store = SqliteStore::Open(nested);
        ASSERT_NE(store, nullptr);
        store->SetInt("coins", 1234);
        store->SetString("playerName", "Deniz");
    }

    std::string errors;
    auto store = OpenCapturing(nested, errors);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(store->GetInt("coins"), 1234);
    EXPECT_EQ(store->GetString("playerName"), "Deniz");
}

// Two stores on one file stand in for the game and a tool editing the profile: neither may
// answer from a copy of its own.
TEST_F(SqliteStoreTest, StoresOnOneFileSeeEachOthersWritesAtOnce) {
    auto game = SqliteStore::Open(file);
    auto tool = SqliteStore::Open(file);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(tool, nullptr);

    EXPECT_EQ(tool->GetInt("level"), 0);
    game->SetInt("level", 3);
    EXPECT_EQ(tool->GetInt("level"), 3);
    tool->SetString("level", "boss");
    EXPECT_EQ(game->GetInt("level"), 0);
    EXPECT_EQ(game->GetString("level"), "boss");
}

TEST_F(SqliteStoreTest, FileReadsAsPlainSqlWhileTheStoreIsOpen) {
    auto store = SqliteStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 1234);
    store->SetString("playerName", "Ayşe");
    store->SetInt("name", 1);
    store->SetString("name", "42");

    const std::vector<PrefsRow> expected = {
        {"coins", "int", "1234", "integer"},
        {"name", "text", "42", "text"},
        {"playerName", "text", "Ayşe", "text"},
    };
    EXPECT_EQ(ReadPrefs(file), expected);
}

TEST_F(SqliteStoreTest, ReadsValuesTheSqlToolWrote) {
    RunSql(file,
           "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
           "INSERT INTO prefs VALUES ('level', 'int', 7), ('playerName', 'text', 'Deniz'),"
           "  ('huge', 'int', 9999999999), ('tiny', 'int', -9999999999),"
           "  ('quoted', 'int', '12'), ('odd', 'float', 1.5);");

    std::string errors;
    auto store = OpenCapturing(file, errors);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(store->GetInt("level"), 7);
    EXPECT_EQ(store->GetString("playerName"), "Deniz");
    // Out of range values read as the nearest int instead of wrapping to a random one.
    EXPECT_EQ(store->GetInt("huge"), INT_MAX);
    EXPECT_EQ(store->GetInt("tiny"), INT_MIN);
    EXPECT_EQ(store->GetInt("quoted"), 12);
    // A kind this store does not write is neither int nor text, but the key is there.
    EXPECT_TRUE(store->HasKey("odd"));
    EXPECT_EQ(store->GetInt("odd"), 0);
    EXPECT_EQ(store->GetString("odd"), "");
    EXPECT_TRUE(MovedAside().empty());
}

// Files a store can take over as they are: moving any of them aside would throw a good
// profile away.
TEST_F(SqliteStoreTest, TakesOverEmptyAndCompatibleFiles) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
        int coins;
    };
    const Case cases[] = {
        {"empty file", [](const fs::path& file) { WriteBytes(file, ""); }, 0},
        {"database without tables", [](const fs::path& file) { RunSql(file, "PRAGMA user_version = 3;"); }, 0},
        {"rollback-journal database",
         [](const fs::path& file) {
             RunSql(file,
                    "PRAGMA journal_mode = DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
                    "INSERT INTO prefs VALUES ('coins', 'int', 5);");
         },
         5},
        {"columns in another order and case",
         [](const fs::path& file) {
             RunSql(file,
                    "CREATE TABLE prefs(Value, KIND TEXT, Key TEXT PRIMARY KEY);"
                    "INSERT INTO prefs(Key, KIND, Value) VALUES ('coins', 'int', 5);");
         },
         5},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const fs::path path = folder.Path() / testCase.name;
        testCase.make(path);

        std::string errors;
        auto store = OpenCapturing(path, errors);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(errors, "");
        EXPECT_EQ(store->GetInt("coins"), testCase.coins);
        store->SetInt("coins", 6);
        store->SetString("car", "Vortex");
        EXPECT_EQ(store->GetInt("coins"), 6);
        EXPECT_EQ(store->GetString("car"), "Vortex");
    }
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(SqliteStoreTest, WritesSurviveTheProcessBeingKilled) {
    constexpr int kRuns = 50;
    {
        auto store = SqliteStore::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("coins", 10);
    }

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child never returns into the test runner: it is killed while the store is open,
        // before any close could checkpoint or flush.
        ::close(ready[0]);
        auto store = SqliteStore::Open(file);
        if (store == nullptr) {
            ::_exit(1);
        }
        store->SetInt("coins", 20);
        for (int run = 0; run < kRuns; ++run) {
            store->SetInt("run" + std::to_string(run), run);
        }
        store->SetString("car", "Vortex");
        const char done = 'k';
        if (::write(ready[1], &done, 1) != 1) {
            ::_exit(1);
        }
        for (;;) {
            ::pause();
        }
    }

    ::close(ready[1]);
    char done = 0;
    const ssize_t got = ::read(ready[0], &done, 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ASSERT_EQ(got, 1) << "the child could not open or write the store";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    std::string errors;
    auto store = OpenCapturing(file, errors);
    ASSERT_NE(store, nullptr);
    // Recovering a killed writer's journal is routine, not damage.
    EXPECT_EQ(errors, "");
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(store->GetInt("coins"), 20);
    EXPECT_EQ(store->GetString("car"), "Vortex");
    for (int run = 0; run < kRuns; ++run) {
        EXPECT_EQ(store->GetInt("run" + std::to_string(run)), run) << "run" << run;
    }
}

// ---- damaged files ----------------------------------------------------------------------------

void MakeGarbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 8192; ++i) {
        bytes.push_back(static_cast<char>((i * 131 + 7) % 251));
    }
    WriteBytes(file, bytes);
}

// A real store with enough rows to span many pages.
void MakeFullStore(const fs::path& file) {
    auto store = SqliteStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 1234);
    for (int i = 0; i < 400; ++i) {
        store->SetString("note" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    }
}

void MakeTruncated(const fs::path& file) {
    MakeFullStore(file);
    const std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 8u * 4096u);
    WriteBytes(file, bytes.substr(0, bytes.size() / 2 + 100));
}

// Only an integrity check finds this one: page 1 and the schema are intact.
void MakePageOverwritten(const fs::path& file) {
    MakeFullStore(file);
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 8u * 4096u);
    std::fill_n(bytes.begin() + 5 * 4096, 4096, '\xff');
    WriteBytes(file, bytes);
}

// A profile of the game's size cut short by its last byte. The table still reads whole and
// quick_check says ok, but the key index has lost a row, so a write would add a second row for
// a key that is already there.
void MakeCutByOneByte(const fs::path& file) {
    {
        auto store = SqliteStore::Open(file);
        ASSERT_NE(store, nullptr);
        for (int car = 0; car < 12; ++car) {
            store->SetInt("carLocked_" + std::to_string(car), car == 0 ? 1 : 0);
        }
        for (const char* key : {"soundLevel",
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
                                "levelStatus",
                                "selectedCategoryPage",
                                "selectedCarIndex",
                                "myCarIndex",
                                "tryAgainBoost",
                                "offlineOrCooler"}) {
            store->SetInt(key, 1);
        }
        store->SetString("lastLogin", "12/25/2026 11:39:04 AM");
        store->SetString("username", "You");
    }
    const std::string bytes = ReadBytes(file);
    ASSERT_FALSE(bytes.empty());
    WriteBytes(file, bytes.substr(0, bytes.size() - 1));

    RawConnection check(file, SQLITE_OPEN_READONLY);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(check.Handle(), "PRAGMA quick_check", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    ASSERT_EQ(verdict, "ok") << "the cut no longer hides from the quick check; this case tests nothing new";
}

struct DamagedFile {
    const char* name;
    void (*make)(const fs::path& file);
};

void PrintTo(const DamagedFile& damaged, std::ostream* out) { *out << damaged.name; }

const DamagedFile kDamagedFiles[] = {
    {"GarbageBytes", MakeGarbage},
    {"TextFile", [](const fs::path& file) { WriteBytes(file, "{\"coins\": 1234}\n"); }},
    {"TruncatedDatabase", MakeTruncated},
    {"PageOverwritten", MakePageOverwritten},
    {"OtherTables",
     [](const fs::path& file) {
         RunSql(file, "CREATE TABLE scores(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO scores(name) VALUES ('x');");
     }},
    {"PrefsWithOtherColumns",
     [](const fs::path& file) {
         RunSql(file,
                "CREATE TABLE prefs(name TEXT PRIMARY KEY, amount INTEGER); INSERT INTO prefs VALUES ('coins', 5);");
     }},
    {"PrefsKeyNotUnique",
     [](const fs::path& file) {
         RunSql(file, "CREATE TABLE prefs(key TEXT, kind TEXT, value); INSERT INTO prefs VALUES ('coins', 'int', 5);");
     }},
    {"PrefsKeyedByTwoColumns",
     [](const fs::path& file) {
         RunSql(file,
                "CREATE TABLE prefs(key TEXT, kind TEXT, value, PRIMARY KEY(key, kind));"
                "INSERT INTO prefs VALUES ('coins', 'int', 5), ('coins', 'text', 'five');");
     }},
    {"CutByOneByte", MakeCutByOneByte},
    // SQLite answers a plain SQL error ("unsupported file format") rather than "not a database".
    {"UnsupportedSchemaFormat",
     [](const fs::path& file) {
         RunSql(file,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value); INSERT INTO prefs VALUES ('coins', 'int', "
                "5);");
         std::string bytes = ReadBytes(file);
         bytes[47] = 9;  // the low byte of the schema format number, which goes up to 4
         WriteBytes(file, bytes);
     }},
    // Found by the profile fuzzer: a header that allows reading only, over a table that is not
    // the profile's. Unwritable and damaged: nothing to keep, so it goes aside too.
    {"ReadOnlyHeaderOverAForeignTable",
     [](const fs::path& file) {
         RunSql(file, "CREATE TABLE prefs(name TEXT, value); INSERT INTO prefs VALUES ('coins', 5);");
         std::string bytes = ReadBytes(file);
         bytes[18] = '\x30';
         WriteBytes(file, bytes);
     }},
    // Found by the profile fuzzer: a schema row SQLite still reads as a table ("taBle") with a
    // column no longer called kind. The table list misses it, CREATE TABLE IF NOT EXISTS finds
    // it, and reads cannot be prepared.
    {"SchemaRowEditedByHand",
     [](const fs::path& file) {
         RunSql(
             file,
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value); INSERT INTO prefs VALUES ('coins', 'int', 5);"
             "PRAGMA writable_schema = ON;"
             "UPDATE sqlite_master SET type = 'taBle', sql = replace(sql, 'kind', 'knd') WHERE name = 'prefs';");
     }},
};

class SqliteStoreDamageTest : public SqliteStoreTest, public testing::WithParamInterface<DamagedFile> {};

TEST_P(SqliteStoreDamageTest, MovesTheFileAsideAndStartsFresh) {
    GetParam().make(file);
    const std::string oldBytes = ReadBytes(file);

    const long long before = UnixNow();
    std::string errors;
    auto store = OpenCapturing(file, errors);
    const long long after = UnixNow();
    ASSERT_NE(store, nullptr) << errors;
    EXPECT_FALSE(store->HasKey("coins"));
    store->SetInt("coins", 7);
    EXPECT_EQ(store->GetInt("coins"), 7);

    const std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    const std::string name = moved[0].filename().string();
    const std::string prefix = "profile.db.corrupt-";
    ASSERT_TRUE(name.starts_with(prefix)) << name;
    const std::string stamp = name.substr(prefix.size());
    ASSERT_FALSE(stamp.empty()) << name;
    ASSERT_TRUE(std::ranges::all_of(stamp, [](char c) { return c >= '0' && c <= '9'; })) << name;
    EXPECT_GE(std::stoll(stamp), before);
    EXPECT_LE(std::stoll(stamp), after);
    // Compared as a bool: a megabyte of bytes in a failure message helps nobody.
    EXPECT_TRUE(ReadBytes(moved[0]) == oldBytes) << "the moved file no longer holds the old bytes";
    ExpectOneLine(errors);
    EXPECT_NE(errors.find(moved[0].string()), std::string::npos) << errors;

    store.reset();
    auto reopened = OpenCapturing(file, errors);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(reopened->GetInt("coins"), 7);
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreDamageTest, testing::ValuesIn(kDamagedFiles),
                         [](const testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

// A stale journal left beside the fresh store would be replayed into it.
TEST_F(SqliteStoreTest, SideFilesMoveWithTheFileUnderTheSameName) {
    MakeGarbage(file);
    const std::string suffixes[] = {"-wal", "-shm", "-journal"};
    for (const std::string& suffix : suffixes) {
        WriteBytes(file.string() + suffix, "stale" + suffix);
    }

    std::string errors;
    auto store = OpenCapturing(file, errors);
    ASSERT_NE(store, nullptr) << errors;
    ExpectOneLine(errors);
    const std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 4u);
    const std::string movedFile = moved[0].string();
    for (const std::string& suffix : suffixes) {
        EXPECT_EQ(ReadBytes(movedFile + suffix), "stale" + suffix) << suffix;
        EXPECT_NE(ReadBytes(file.string() + suffix), "stale" + suffix) << suffix;
    }
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
}

TEST_F(SqliteStoreTest, DamageTwiceInOneSecondKeepsBothCopies) {
    const std::set<std::string> contents = {"first damaged copy", "second damaged copy"};
    for (const std::string& bytes : contents) {
        WriteBytes(file, bytes);
        std::string errors;
        EXPECT_NE(OpenCapturing(file, errors), nullptr);
        ExpectOneLine(errors);
    }

    std::set<std::string> kept;
    for (const fs::path& moved : MovedAside()) {
        kept.insert(ReadBytes(moved));
    }
    EXPECT_EQ(kept, contents);
}

TEST_F(SqliteStoreTest, FolderInPlaceOfTheFileIsMovedAsideWhole) {
    fs::create_directories(file);
    WriteBytes(file / "note.txt", "keep me");

    std::string errors;
    auto store = OpenCapturing(file, errors);
    ASSERT_NE(store, nullptr) << errors;
    ExpectOneLine(errors);
    const std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0] / "note.txt"), "keep me");
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
}

// ---- no store at all --------------------------------------------------------------------------

TEST_F(SqliteStoreTest, NoStoreWhenTheFolderCannotBeMade) {
    const fs::path blocker = folder.Path() / "blocker";
    WriteBytes(blocker, "a file, not a folder");

    std::string errors;
    EXPECT_EQ(OpenCapturing(blocker / "profile.db", errors), nullptr);
    ExpectOneLine(errors);
    EXPECT_EQ(ReadBytes(blocker), "a file, not a folder");
}

// A lock held by another process says nothing about the file's health: the profile stays put.
TEST_F(SqliteStoreTest, LockedFileIsLeftAlone) {
    RawConnection other(file);
    other.Run(
        "PRAGMA journal_mode = DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
        "INSERT INTO prefs VALUES ('coins', 'int', 5);");
    other.Run("BEGIN EXCLUSIVE; UPDATE prefs SET value = 6;");

    std::string errors;
    EXPECT_EQ(OpenCapturing(file, errors), nullptr);
    ExpectOneLine(errors);
    EXPECT_TRUE(MovedAside().empty());

    other.Run("COMMIT;");
    auto store = OpenCapturing(file, errors);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(store->GetInt("coins"), 6);
}

// Another connection creating the table while this store opens the fresh file: the table it
// finds already there is a good profile, not a damaged file.
TEST_F(SqliteStoreTest, TableCreatedByAnotherConnectionMeanwhileIsTakenOver) {
    RawConnection other(file);
    // In WAL mode, as another copy of the game would have it.
    other.Run(
        "PRAGMA journal_mode = WAL; BEGIN IMMEDIATE; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
        "INSERT INTO prefs VALUES ('coins', 'int', 5);");
    // Committed while Open waits on the lock, after it has seen a file without tables.
    std::thread committer([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Run("COMMIT;");
    });
    std::string errors;
    auto store = OpenCapturing(file, errors);
    committer.join();
    ASSERT_NE(store, nullptr) << errors;
    EXPECT_EQ(errors, "");
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(store->GetInt("coins"), 5);
}

// Several processes opening one fresh file at the same moment, as two copies of the game
// started together do: each gets a store or none, and nobody's file is moved aside.
TEST_F(SqliteStoreTest, ProcessesOpeningOneFreshFileTogetherMoveNothingAside) {
    constexpr int kRounds = 5;
    constexpr int kProcesses = 6;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path fresh = folder.Path() / ("fresh" + std::to_string(round) + ".db");
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (int n = 0; n < kProcesses; ++n) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(start[1]);
                char go = 0;
                if (::read(start[0], &go, 1) != 1) ::_exit(3);
                auto store = SqliteStore::Open(fresh);
                if (store == nullptr) ::_exit(2);
                store->SetInt("writer" + std::to_string(n), n);
                ::_exit(store->GetInt("writer" + std::to_string(n)) == n ? 0 : 1);
            }
            children.push_back(child);
        }
        ::close(start[0]);
        ::close(start[1]);  // every child's read returns at once: the start shot
        int opened = 0;
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_NE(WEXITSTATUS(status), 1) << "a store answered other than it was told";
            opened += WEXITSTATUS(status) == 0 ? 1 : 0;
        }
        EXPECT_TRUE(MovedAside().empty());
        auto store = SqliteStore::Open(fresh);
        ASSERT_NE(store, nullptr);
        for (int n = 0; n < kProcesses; ++n) {
            opened -= store->HasKey("writer" + std::to_string(n)) ? 1 : 0;
        }
        EXPECT_EQ(opened, 0) << "every store that opened kept its write";
    }
}

// A header byte that only a newer SQLite writes (the write version, at offset 18) leaves the
// file readable and every write refused: the player's values are read, nothing is moved aside
// or changed, and the store says why nothing is saved.
TEST_F(SqliteStoreTest, FileThatCannotBeWrittenIsOpenedForReading) {
    {
        auto store = SqliteStore::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("level", 33);
        store->SetInt("totalCoin", 1700);
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 18u);
    bytes[18] = '\x03';
    WriteBytes(file, bytes);

    std::string errors;
    auto store = OpenCapturing(file, errors);
    ASSERT_NE(store, nullptr) << errors;
    ExpectOneLine(errors);
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_EQ(store->SaveProblem(), "the profile is read-only");
    EXPECT_EQ(store->GetInt("level"), 33);
    EXPECT_EQ(store->GetInt("totalCoin"), 1700);

    const KeyValueStore::Write writes[] = {{"level", 34}};
    EXPECT_FALSE(store->SetAll(writes));
    store->SetInt("totalCoin", 0);
    EXPECT_EQ(store->GetInt("totalCoin"), 1700);
    store.reset();
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(ReadBytes(file), bytes);
}

// Another program holding a write transaction: Open waits a bounded time for it, reads the
// profile, knows its writes do not land and says why; they land again once the lock is gone.
TEST_F(SqliteStoreTest, WriteLockHeldElsewhereIsFoundOnOpenAndWritesResumeAfter) {
    SqliteStore::Open(file)->SetInt("totalCoin", 90);
    RawConnection other(file);
    other.Run("BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('other', 'int', 1);");

    std::string errors;
    auto store = OpenCapturing(file, errors);
    ASSERT_NE(store, nullptr) << errors;
    ExpectOneLine(errors);
    EXPECT_EQ(store->SaveProblem(), "another program holds the profile locked");
    EXPECT_EQ(store->GetInt("totalCoin"), 90);
    const KeyValueStore::Write writes[] = {{"totalCoin", 40}, {"engineUpgrade", 1}};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store->SetAll(writes));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "Open already said it";

    other.Run("COMMIT;");
    EXPECT_TRUE(store->SetAll(writes));
    EXPECT_EQ(store->SaveProblem(), "");
    EXPECT_EQ(SqliteStore::Open(file)->GetInt("engineUpgrade"), 1);
}

TEST_F(SqliteStoreTest, FailedWritesAreReportedOnceUntilOneSucceeds) {
    auto store = SqliteStore::Open(file);
    ASSERT_NE(store, nullptr);
    RawConnection other(file);

    other.Run("BEGIN EXCLUSIVE;");
    testing::internal::CaptureStderr();
    store->SetInt("first", 1);
    store->SetString("second", "2");
    std::string errors = testing::internal::GetCapturedStderr();
    ExpectOneLine(errors);
    EXPECT_NE(errors.find("first"), std::string::npos) << errors;
    other.Run("COMMIT;");

    store->SetInt("third", 3);
    other.Run("BEGIN EXCLUSIVE;");
    testing::internal::CaptureStderr();
    store->SetInt("fourth", 4);
    errors = testing::internal::GetCapturedStderr();
    ExpectOneLine(errors);
    other.Run("COMMIT;");

    EXPECT_FALSE(store->HasKey("first"));
    EXPECT_FALSE(store->HasKey("second"));
    EXPECT_EQ(store->GetInt("third"), 3);
    EXPECT_FALSE(store->HasKey("fourth"));
}

TEST_F(SqliteStoreTest, BatchThatFailsHalfWayLeavesNothingWritten) {
    auto store = SqliteStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 1000);
    // A file that refuses one key stands in for a disk that fills up between two writes.
    RunSql(file,
           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'carLocked_4' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;");

    const KeyValueStore::Write purchase[] = {{"coins", 0}, {"carLocked_4", 1}};
    testing::internal::CaptureStderr();
    store->SetAll(purchase);
    const std::string errors = testing::internal::GetCapturedStderr();
    ExpectOneLine(errors);
    EXPECT_NE(errors.find("carLocked_4"), std::string::npos) << errors;

    EXPECT_EQ(store->GetInt("coins"), 1000);
    EXPECT_FALSE(store->HasKey("carLocked_4"));
    // The store is not left inside the failed transaction: the next write lands on the file.
    store->SetInt("level", 7);
    EXPECT_EQ(SqliteStore::Open(file)->GetInt("level"), 7);
}

// The browser copies the file out after each commit: the hook must see every committed
// transaction once, already on the file, and none that failed.
TEST_F(SqliteStoreTest, CommitHookSeesEachCommittedTransactionOnTheFile) {
    auto store = SqliteStore::Open(file);
    ASSERT_NE(store, nullptr);
    std::vector<int> coinsOnFileAtEachCommit;
    store->OnCommitted([&] { coinsOnFileAtEachCommit.push_back(SqliteStore::Open(file)->GetInt("coins")); });

    store->SetInt("coins", 10);
    const KeyValueStore::Write purchase[] = {{"coins", 4}, {"carLocked_4", 0}};
    store->SetAll(purchase);
    EXPECT_EQ(coinsOnFileAtEachCommit, (std::vector<int>{10, 4})) << "one call per transaction, after it";

    RunSql(file,
           "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'carLocked_4' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    testing::internal::CaptureStderr();
    store->SetInt("carLocked_4", 1);
    store->SetAll(purchase);
    static_cast<void>(testing::internal::GetCapturedStderr());
    EXPECT_EQ(coinsOnFileAtEachCommit.size(), 2u) << "writes that did not commit are not reported";
}

}  // namespace
}  // namespace engine
