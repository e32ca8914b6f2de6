#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// Contents
//   helpers      statement reset guard, text binding, failure classes, moving a file aside
//   Open         folder, first connection, moving a damaged file aside, fresh store
//   Connect      checks and settings a file goes through before it is used
//   reads/writes the kept statements

namespace engine {

namespace {

constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindText = "text";

// The first 16 bytes of every SQLite 3 database file, NUL included.
constexpr std::string_view kSqliteHeader{"SQLite format 3", 16};

// Long enough to ride out another process's commit, short enough that a stuck lock does not
// look like a hung game.
constexpr int kBusyTimeoutMilliseconds = 2000;

// IF NOT EXISTS: a second process starting on the same fresh file may create it first, and a
// table that is already there is no reason to call the file damaged.
constexpr const char* kCreateTableSql = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value)";
constexpr const char* kSelectSql = "SELECT kind, value FROM prefs WHERE key = ?1";
// Preparing this also proves the file's key column is unique: ON CONFLICT(key) will not
// compile against a table without that constraint.
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kUserTablesSql =
    "SELECT lower(name) FROM sqlite_master WHERE lower(type) = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
// Sorted by name, to compare with kPrefsColumns.
constexpr const char* kPrefsColumnsSql = "SELECT lower(name) FROM pragma_table_info('prefs') ORDER BY lower(name)";
constexpr std::string_view kPrefsColumns[] = {"key", "kind", "value"};
// The primary key must be the key column alone: with any other key a write could add a second
// row for a key instead of replacing the first.
constexpr const char* kPrefsPrimaryKeySql = "SELECT lower(name) FROM pragma_table_info('prefs') WHERE pk > 0";
constexpr std::string_view kPrefsPrimaryKey[] = {"key"};

// Result codes that say the file itself is not a database or is damaged inside. Every other
// failure (a lock held by another process, permissions, a full disk, even a plain SQL error
// from a race with another writer) is trouble around the file, which may hold a good profile
// and is therefore left where it is.
constexpr int kDamageCodes[] = {SQLITE_CORRUPT, SQLITE_NOTADB};
// ...and a short read is what a truncated file looks like.
constexpr int kDamageExtendedCodes[] = {SQLITE_IOERR_SHORT_READ};

// What the player is told when writes do not land, by primary result code; anything else is
// told with SQLite's own words.
struct WriteProblemText {
    int code;
    const char* text;
};
constexpr WriteProblemText kWriteProblems[] = {
    {SQLITE_FULL, "the disk is full"},
    {SQLITE_READONLY, "the profile is read-only"},
    {SQLITE_PERM, "the profile is read-only"},
    {SQLITE_CANTOPEN, "the data folder cannot be written"},
    {SQLITE_BUSY, "another program holds the profile locked"},
    {SQLITE_LOCKED, "another program holds the profile locked"},
};

// Open flags that say the file is there but this process may not write it; SQLite answers one
// of these for a read-only file, folder or mount.
constexpr int kReadOnlyOpenCodes[] = {SQLITE_READONLY, SQLITE_CANTOPEN, SQLITE_PERM};

// A file left next to the database that SQLite would read as part of it. A stale -wal or
// -journal next to a fresh store would be replayed into it, so they move with the file.
constexpr std::string_view kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

// Resets a kept statement when a call is done with it. A statement left on a row keeps its read
// transaction open, which would pin this store to an old snapshot and stall checkpoints.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

// An empty string_view may carry a null pointer, which SQLite would bind as NULL rather than
// as the empty key; a NULL primary key never matches, so "" would silently never be stored.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    static constexpr char kEmpty[] = "";
    const char* data = text.data() != nullptr ? text.data() : kEmpty;
    sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// A hand-edited file may hold a value wider than an int; the nearest int beats wrapping around.
int ClampToInt(sqlite3_int64 value) {
    return static_cast<int>(
        std::clamp<sqlite3_int64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string WriteProblemOf(sqlite3* database) {
    const int code = sqlite3_extended_errcode(database) & 0xff;
    const auto known = std::ranges::find(kWriteProblems, code, &WriteProblemText::code);
    if (known != std::ranges::end(kWriteProblems)) return known->text;
    return std::string("the disk refused the write (") + sqlite3_errmsg(database) + ")";
}

bool IsReadOnlyCode(int extendedCode) {
    return std::ranges::find(kReadOnlyOpenCodes, extendedCode & 0xff) != std::ranges::end(kReadOnlyOpenCodes);
}

// A read-only folder cannot hold the -shm file a WAL reader needs; a file opened as immutable
// is read without it. Only safe when no -wal holds commits the main file lacks.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// A -wal that is absent or empty holds no commit the main file lacks.
bool HoldsCommits(const std::filesystem::path& wal) {
    std::error_code error;
    const auto size = std::filesystem::file_size(wal, error);
    return !error && size > 0;
}

bool DiskIsFull(const std::filesystem::path& folder) {
    struct statvfs space {};
    return ::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0;
}

bool IsEnvironmentFailure(int extendedCode) {
    if (std::ranges::find(kDamageExtendedCodes, extendedCode) != std::ranges::end(kDamageExtendedCodes)) {
        return false;
    }
    return std::ranges::find(kDamageCodes, extendedCode & 0xff) == std::ranges::end(kDamageCodes);
}

// Keys come from game code but may hold anything; a control character must not break the
// one-line message.
std::string Printable(std::string_view text) {
    std::string printable(text);
    std::ranges::replace_if(
        printable, [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return printable;
}

void SayOneLine(const std::string& message) {
    const std::string line = "storage: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Checked before SQLite sees the file: SQLite treats a -journal next to any file as a hot
// journal and would play it into (and then delete it beside) a file that is not even ours.
bool HasForeignHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;  // absent, or unreadable: SQLite will say which
    }
    std::array<char, kSqliteHeader.size()> start{};
    in.read(start.data(), start.size());
    const auto read = static_cast<std::size_t>(in.gcount());
    // An empty file is an empty database to SQLite, and a good start for a fresh store.
    return read != 0 && std::string_view(start.data(), read) != kSqliteHeader;
}

bool Exists(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
}

// rename() replaces what is at the destination; moving aside must never cost an older copy.
std::error_code RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return {errno, std::generic_category()};
    }
#endif
    // A file system (or, in the browser, a C library) without RENAME_NOREPLACE: the caller
    // already picked a free name.
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return error;
}

struct MovedAside {
    std::filesystem::path destination;
    bool withSideFiles = false;
    std::string error;  // empty when everything moved
};

MovedAside MoveAside(const std::filesystem::path& file) {
    // Each side file keeps its suffix after the new name (profile.db.corrupt-T-wal), so the
    // sqlite3 tool opening the moved copy still finds its journal and sees what the game saw.
    std::vector<std::string_view> present{""};
    for (const std::string_view side : kSideFileSuffixes) {
        if (Exists(WithSuffix(file, side))) {
            present.push_back(side);
        }
    }

    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stamp =
        ".corrupt-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    // Two failures within one second (or a clock set back) must not land on an older copy.
    std::filesystem::path destination = WithSuffix(file, stamp);
    const auto taken = [&present](const std::filesystem::path& candidate) {
        return std::ranges::any_of(present, [&](std::string_view side) { return Exists(WithSuffix(candidate, side)); });
    };
    for (int attempt = 1; taken(destination); ++attempt) {
        destination = WithSuffix(file, stamp + "-" + std::to_string(attempt));
    }

    MovedAside moved{destination, present.size() > 1, {}};
    for (const std::string_view side : present) {
        const std::filesystem::path from = WithSuffix(file, side);
        const std::filesystem::path to = WithSuffix(destination, side);
        if (const std::error_code error = RenameWithoutReplacing(from, to)) {
            moved.error = "could not move " + from.string() + " to " + to.string() + ": " + error.message();
            break;
        }
    }
    return moved;
}

}  // namespace

void SqliteStore::SqliteCloser::operator()(sqlite3* database) const noexcept { sqlite3_close_v2(database); }

void SqliteStore::SqliteCloser::operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }

// ---- Open -------------------------------------------------------------------------------------

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            SayOneLine("could not create the folder " + folder.string() + " for " + file.string() + " (" +
                       error.message() + "); no store opened");
            return nullptr;
        }
    }

    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    ConnectResult first = store->Connect(false);
    if (first.failure == Failure::None) {
        if (!store->saveProblem.empty()) {
            SayOneLine("opened " + file.string() + " but a test write failed (" + store->saveProblem +
                       "); every write is retried");
        }
        return store;
    }
    // Closed before anything is moved, so no handle of ours keeps the old file or writes to it.
    store.reset();
    // A lock held by another program is waited out, not read around: a reader ignoring it could
    // see a half-written file.
    const int primary = first.code & 0xff;
    const bool lockedOut = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    if (first.failure == Failure::ReadOnly || (first.failure == Failure::Environment && !lockedOut && Exists(file))) {
        // The player's level and coins are still theirs to see, even where nothing can be saved:
        // a full disk cannot even hold the index a WAL reader needs, so the file is read as it lies.
        std::unique_ptr<SqliteStore> reader(new SqliteStore(file));
        const ConnectResult read = reader->Connect(true);
        if (read.failure == Failure::None) {
            reader->readOnly = true;
            reader->saveProblem = DiskIsFull(folder.empty() ? std::filesystem::path(".") : folder) ? "the disk is full"
                                  : first.failure == Failure::ReadOnly ? "the profile is read-only"
                                                                       : "the profile cannot be written";
            SayOneLine("cannot write " + file.string() + " (" + first.reason +
                       "); opened it read-only, nothing is saved");
            return reader;
        }
        reader.reset();
        if (read.failure != Failure::Damaged) {
            SayOneLine("cannot write " + file.string() + " (" + first.reason + ") nor read it (" + read.reason +
                       "); left it as it is, no store opened");
            return nullptr;
        }
        // Damaged as well as unwritable (a header allowing reading only over a broken table): no
        // profile to keep, so it goes aside like any damaged file.
        first = read;
    }
    if (first.failure == Failure::Environment) {
        SayOneLine("could not open " + file.string() + " (" + first.reason + "); left it as it is, no store opened");
        return nullptr;
    }

    const MovedAside moved = MoveAside(file);
    const std::string what = file.string() + " could not be read as a store (" + first.reason + ")";
    if (!moved.error.empty()) {
        SayOneLine(what + " and moving it aside failed (" + moved.error + "); no store opened");
        return nullptr;
    }
    const std::string where = "moved it" + std::string(moved.withSideFiles ? " and its side files" : "") + " to " +
                              moved.destination.string();

    std::unique_ptr<SqliteStore> fresh(new SqliteStore(file));
    const ConnectResult second = fresh->Connect(false);
    if (second.failure != Failure::None) {
        SayOneLine(what + "; " + where + ", but a fresh store could not be started (" + second.reason + ")");
        return nullptr;
    }
    SayOneLine(what + "; " + where + " and started a fresh store");
    return fresh;
}

SqliteStore::SqliteStore(std::filesystem::path file) : file(std::move(file)) {}

SqliteStore::~SqliteStore() = default;

// ---- Connect ----------------------------------------------------------------------------------

SqliteStore::ConnectResult SqliteStore::ConnectFailure(std::string_view doing) const {
    if (!database) {
        return {Failure::Environment, std::string(doing) + ": out of memory"};
    }
    const int code = sqlite3_extended_errcode(database.get());
    std::string reason = std::string(doing) + ": " + sqlite3_errmsg(database.get());
    // A file that is there but may not be written (nor its -wal and -shm made beside it) may
    // still be read.
    if (IsReadOnlyCode(code) && Exists(file)) return {Failure::ReadOnly, std::move(reason), code};
    return {IsEnvironmentFailure(code) ? Failure::Environment : Failure::Damaged, std::move(reason), code};
}

// While the file is only being read, a plain SQL error can only come from the file itself
// ("unsupported file format" from a header SQLite cannot use): nothing of ours is racing yet.
SqliteStore::ConnectResult SqliteStore::ReadFailure(std::string_view doing) const {
    ConnectResult result = ConnectFailure(doing);
    if (database && sqlite3_extended_errcode(database.get()) == SQLITE_ERROR) {
        result.failure = Failure::Damaged;
    }
    return result;
}

SqliteStore::ConnectResult SqliteStore::Connect(bool forReading) {
    std::error_code ignored;
    const auto status = std::filesystem::status(file, ignored);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return {Failure::Damaged, "it is not a regular file"};
    }
    if (HasForeignHeader(file)) {
        return {Failure::Damaged, "it is not a SQLite database"};
    }

    sqlite3* opened = nullptr;
    int openCode = SQLITE_OK;
    if (!forReading) {
        openCode = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else if (HoldsCommits(WithSuffix(file, "-wal"))) {
        openCode = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    } else {
        openCode =
            sqlite3_open_v2(ImmutableUri(file).c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    database.reset(opened);
    if (openCode != SQLITE_OK) {
        return ConnectFailure("opening it");
    }
    sqlite3_extended_result_codes(opened, 1);
    // SQLite quietly falls back to read-only when the file is not writable; every Set would fail.
    if (!forReading && sqlite3_db_readonly(opened, "main") == 1) {
        return {Failure::ReadOnly, "it is read-only"};
    }
    sqlite3_busy_timeout(opened, kBusyTimeoutMilliseconds);

    // integrity_check, not quick_check: a file cut short by a single byte can leave the table
    // whole but its key index short of a row, which only the full check sees; the game would
    // then write a second row for that key. On a profile of a few dozen keys the full check
    // costs well under a millisecond (bench_store, BM_SqliteOpen).
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(opened, "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK) {
            return ReadFailure("reading it");
        }
        const Statement check(raw);
        if (sqlite3_step(raw) != SQLITE_ROW) {
            return ReadFailure("checking it");
        }
        if (const std::string_view verdict = ColumnText(raw, 0); verdict != "ok") {
            return {Failure::Damaged, "its integrity check failed: " + Printable(verdict)};
        }
    }

    // Only now has SQLite read the header: a file written by a newer SQLite (its write version
    // above 2) reads fine and refuses every write.
    if (!forReading && sqlite3_db_readonly(opened, "main") == 1) {
        return {Failure::ReadOnly, "its header allows reading only"};
    }

    // Nothing is written before the file is known to be ours: even switching the journal mode
    // rewrites the header of a file that is about to be moved aside with its old bytes.
    bool needsTable = false;
    if (ConnectResult schema = CheckSchema(needsTable); schema.failure != Failure::None) {
        return schema;
    }
    if (forReading) {
        if (needsTable) return {Failure::Environment, "it holds no profile yet and cannot be written"};
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v3(opened, kSelectSql, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr) != SQLITE_OK) {
            return ConnectFailure("preparing reads");
        }
        selectStatement.reset(select);
        return {};
    }

    // Durability: every Set is its own autocommit transaction. In WAL mode a commit is complete
    // once its frames have been write()n to the -wal file; the kernel keeps those pages when the
    // process is killed, so a SIGKILL right after Set returns loses nothing. synchronous=NORMAL
    // only skips the fsync that guards against power loss, after which the last few writes may
    // roll back but the file stays consistent. Where WAL is refused (a file system without shared
    // memory), the rollback journal with synchronous=FULL keeps the same promise.
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(opened, "PRAGMA journal_mode = WAL", -1, &raw, nullptr) != SQLITE_OK) {
            return ConnectFailure("setting its journal");
        }
        const Statement journal(raw);
        if (sqlite3_step(raw) != SQLITE_ROW) {
            return ConnectFailure("setting its journal");
        }
        const char* synchronous =
            ColumnText(raw, 0) == "wal" ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL";
        if (sqlite3_exec(opened, synchronous, nullptr, nullptr, nullptr) != SQLITE_OK) {
            return ConnectFailure("setting its journal");
        }
    }

    if (needsTable && sqlite3_exec(opened, kCreateTableSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return ConnectFailure("creating its table");
    }

    // A plain SQL error here can only be the file's own, whatever the checks above missed.
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v3(opened, kSelectSql, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr) != SQLITE_OK) {
        return ReadFailure("preparing reads");
    }
    selectStatement.reset(select);
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_prepare_v3(opened, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK) {
        return ReadFailure("preparing writes");
    }
    upsertStatement.reset(upsert);
    return TestWrite();
}

// A full disk or a lock held by another program is found before the player has earned
// anything: one commit that rewrites the header's user version with the value it holds.
// In WAL mode even that appends a page, so it needs the space a real write needs.
SqliteStore::ConnectResult SqliteStore::TestWrite() {
    int version = 0;
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(database.get(), "PRAGMA user_version", -1, &raw, nullptr) != SQLITE_OK) {
            return ReadFailure("reading its version");
        }
        const Statement read(raw);
        if (sqlite3_step(raw) != SQLITE_ROW) return ReadFailure("reading its version");
        version = sqlite3_column_int(raw, 0);
    }
    const std::string rewrite = "PRAGMA user_version = " + std::to_string(version);
    if (Execute("BEGIN IMMEDIATE") && Execute(rewrite.c_str()) && Execute("COMMIT")) return {};
    const int code = sqlite3_extended_errcode(database.get());
    if ((code & 0xff) == SQLITE_READONLY) {
        const std::string why = WriteProblemOf(database.get());
        static_cast<void>(Execute("ROLLBACK"));
        return {Failure::ReadOnly, "a test write failed: " + why};
    }
    RememberWriteProblem();
    static_cast<void>(Execute("ROLLBACK"));
    // Open says it in its own line.
    failureReported = true;
    return {};
}

// An empty database (a new file, or one the sqlite3 tool made) only needs the table; a file
// with other tables belongs to something else.
SqliteStore::ConnectResult SqliteStore::CheckSchema(bool& needsTable) const {
    const auto readNames = [this](const char* sql, std::vector<std::string>& names) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(database.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
            return false;
        }
        const Statement statement(raw);
        int code = SQLITE_ROW;
        while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
            names.emplace_back(ColumnText(raw, 0));
        }
        return code == SQLITE_DONE;
    };

    std::vector<std::string> tables;
    if (!readNames(kUserTablesSql, tables)) {
        return ReadFailure("reading its tables");
    }
    needsTable = tables.empty();
    if (needsTable) {
        return {};
    }
    if (std::ranges::find(tables, "prefs") == tables.end()) {
        return {Failure::Damaged, "it holds other tables and no prefs table"};
    }

    std::vector<std::string> columns;
    if (!readNames(kPrefsColumnsSql, columns)) {
        return ReadFailure("reading its prefs table");
    }
    if (!std::ranges::equal(columns, kPrefsColumns)) {
        return {Failure::Damaged, "its prefs table does not have the columns key, kind, value"};
    }
    std::vector<std::string> primaryKey;
    if (!readNames(kPrefsPrimaryKeySql, primaryKey)) {
        return ReadFailure("reading its prefs table");
    }
    if (!std::ranges::equal(primaryKey, kPrefsPrimaryKey)) {
        return {Failure::Damaged, "its prefs table is not keyed by the key column alone"};
    }
    sqlite3_stmt* probe = nullptr;
    const int probeCode = sqlite3_prepare_v2(database.get(), kUpsertSql, -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (probeCode != SQLITE_OK) {
        return ReadFailure("checking its prefs table");
    }
    return {};
}

// ---- reads and writes -------------------------------------------------------------------------

bool SqliteStore::Seek(std::string_view key) const {
    sqlite3_stmt* statement = selectStatement.get();
    BindText(statement, 1, key);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code != SQLITE_DONE) {
        ReportFailure("reading", key);
    }
    return false;
}

bool SqliteStore::HasKey(std::string_view key) const {
    const StatementUse use(selectStatement.get());
    return Seek(key);
}

int SqliteStore::GetInt(std::string_view key) const {
    sqlite3_stmt* statement = selectStatement.get();
    const StatementUse use(statement);
    if (!Seek(key) || ColumnText(statement, 0) != kKindInt) {
        return 0;
    }
    return ClampToInt(sqlite3_column_int64(statement, 1));
}

std::string SqliteStore::GetString(std::string_view key) const {
    sqlite3_stmt* statement = selectStatement.get();
    const StatementUse use(statement);
    if (!Seek(key) || ColumnText(statement, 0) != kKindText) {
        return {};
    }
    return std::string(ColumnText(statement, 1));
}

StoredKind SqliteStore::KindOf(std::string_view key) const {
    sqlite3_stmt* statement = selectStatement.get();
    const StatementUse use(statement);
    if (!Seek(key)) {
        return StoredKind::Absent;
    }
    const std::string_view kind = ColumnText(statement, 0);
    if (kind == kKindInt) {
        return StoredKind::Int;
    }
    return kind == kKindText ? StoredKind::Text : StoredKind::Other;
}

void SqliteStore::SetInt(std::string_view key, int value) {
    if (readOnly) return;
    sqlite3_bind_int(upsertStatement.get(), 3, value);
    static_cast<void>(Commit(key, kKindInt));
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    if (readOnly) return;
    BindText(upsertStatement.get(), 3, value);
    static_cast<void>(Commit(key, kKindText));
}

// The value is already bound at ?3 by the caller.
bool SqliteStore::Commit(std::string_view key, std::string_view kind) {
    if (!Upsert(key, kind)) {
        NoteWriteFailure("writing", key);
        return false;
    }
    NoteWriteSuccess();
    if (onCommitted) onCommitted();
    return true;
}

void SqliteStore::NoteWriteSuccess() {
    failureReported = false;
    if (saveProblem.empty()) return;
    saveProblem.clear();
    sqlite3_busy_timeout(database.get(), kBusyTimeoutMilliseconds);
}

// Read before anything else runs on the connection: the error code is the failed write's.
void SqliteStore::RememberWriteProblem() {
    saveProblem = WriteProblemOf(database.get());
    // One wait on another program's lock is enough to know it holds on: until a write lands
    // again, writes give up at once rather than stall every frame that saves.
    if ((sqlite3_extended_errcode(database.get()) & 0xff) == SQLITE_BUSY) sqlite3_busy_timeout(database.get(), 0);
}

void SqliteStore::NoteWriteFailure(std::string_view doing, std::string_view key) {
    RememberWriteProblem();
    ReportFailure(doing, key);
}

// The value is already bound at ?3 by the caller.
bool SqliteStore::Upsert(std::string_view key, std::string_view kind) {
    sqlite3_stmt* statement = upsertStatement.get();
    const StatementUse use(statement);
    BindText(statement, 1, key);
    BindText(statement, 2, kind);
    return sqlite3_step(statement) == SQLITE_DONE;
}

bool SqliteStore::Execute(const char* sql) {
    return sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteStore::SetAll(std::span<const Write> writes) {
    if (readOnly) return false;
    const std::string_view firstKey = writes.empty() ? std::string_view() : writes.front().key;
    // IMMEDIATE takes the write lock up front, so another connection cannot slip in between the
    // reads that computed these values and the writes.
    if (!Execute("BEGIN IMMEDIATE")) {
        NoteWriteFailure("starting a batch for", firstKey);
        return false;
    }
    for (const Write& write : writes) {
        if (const int* number = std::get_if<int>(&write.value)) {
            sqlite3_bind_int(upsertStatement.get(), 3, *number);
        } else {
            BindText(upsertStatement.get(), 3, std::get<std::string_view>(write.value));
        }
        if (!Upsert(write.key, std::holds_alternative<int>(write.value) ? kKindInt : kKindText)) {
            NoteWriteFailure("writing", write.key);
            static_cast<void>(Execute("ROLLBACK"));
            return false;
        }
    }
    if (!Execute("COMMIT")) {
        NoteWriteFailure("committing a batch with", firstKey);
        static_cast<void>(Execute("ROLLBACK"));
        return false;
    }
    NoteWriteSuccess();
    if (onCommitted) onCommitted();
    return true;
}

void SqliteStore::ReportFailure(std::string_view doing, std::string_view key) const {
    if (failureReported) {
        return;
    }
    failureReported = true;
    SayOneLine(std::string(doing) + " key '" + Printable(key) + "' in " + file.string() + " failed (" +
               sqlite3_errmsg(database.get()) + "); further failures are not reported until a write succeeds");
}

}  // namespace engine
