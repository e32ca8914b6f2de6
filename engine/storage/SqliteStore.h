#pragma once

#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The durable store: one SQLite file with the table
//   prefs(key TEXT PRIMARY KEY, kind TEXT, value)
// where kind is 'int' or 'text', so the file can be read and edited with the sqlite3 tool.
// Every Set is committed before it returns; every Get asks the file, so two stores (or a
// store and the sqlite3 tool) on one file see each other's writes at once.
// One store belongs to one thread.
class SqliteStore final : public KeyValueStore {
public:
    // Opens the store in `file`, creating its folder and the file as needed. A file that SQLite
    // calls corrupt or not a database (or cannot read at all), that fails the integrity check,
    // or whose prefs table has another shape or primary key, is moved aside as
    // `<file>.corrupt-<unix time>` (its side files too) and a fresh store takes its place, with
    // one line on stderr saying so. A good file that cannot be written (a read-only file, folder
    // or mount, a header from a newer SQLite) is opened read-only: its values read, every write
    // refused and SaveProblem() says why. A test write on open finds a full disk or a lock held
    // by another program at once; the store then opens as usual and retries with every write.
    // Answers nullptr, after one line on stderr, when the file cannot even be read (folder not
    // there and not creatable, file locked against readers); the file is then left alone.
    [[nodiscard]] static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    [[nodiscard]] bool HasKey(std::string_view key) const override;
    [[nodiscard]] int GetInt(std::string_view key) const override;
    [[nodiscard]] std::string GetString(std::string_view key) const override;
    [[nodiscard]] StoredKind KindOf(std::string_view key) const override;

    // A write that fails (disk full, file gone read-only) is reported on stderr once, until a
    // later write succeeds again; the game keeps running on what it holds in memory.
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    // One SQLite transaction: after a failure half way it is rolled back and reported once.
    bool SetAll(std::span<const Write> writes) override;

    // Why the last write failed, or why this store never writes; empty once a write succeeds.
    [[nodiscard]] std::string SaveProblem() const override { return saveProblem; }
    [[nodiscard]] bool IsReadOnly() const { return readOnly; }

    // Called after every transaction that commits (one write, or a whole batch). Where the file
    // is kept only in memory until copied out (the browser's IndexedDB), the copy starts here.
    void OnCommitted(std::function<void()> callback) { onCommitted = std::move(callback); }

private:
    // Why a connection could not be made decides what Open does with the file: a damaged or
    // foreign file is moved aside, while trouble around a good file (permissions, a lock held by
    // another process, a full disk) must not cost the player their profile.
    // ReadOnly is a good file this process may not write: it is opened again for reading.
    enum class Failure { None, Damaged, Environment, ReadOnly };
    struct ConnectResult {
        Failure failure = Failure::None;
        std::string reason;
        int code = 0;  // SQLite's extended result code, when it gave one
    };

    struct SqliteCloser {
        void operator()(sqlite3* database) const noexcept;
        void operator()(sqlite3_stmt* statement) const noexcept;
    };
    using Database = std::unique_ptr<sqlite3, SqliteCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;

    explicit SqliteStore(std::filesystem::path file);
    [[nodiscard]] ConnectResult Connect(bool forReading);
    [[nodiscard]] ConnectResult TestWrite();
    [[nodiscard]] ConnectResult ConnectFailure(std::string_view doing) const;
    [[nodiscard]] ConnectResult ReadFailure(std::string_view doing) const;
    [[nodiscard]] ConnectResult CheckSchema(bool& needsTable) const;

    [[nodiscard]] bool Seek(std::string_view key) const;
    bool Commit(std::string_view key, std::string_view kind);
    void NoteWriteFailure(std::string_view doing, std::string_view key);
    void NoteWriteSuccess();
    void RememberWriteProblem();
    [[nodiscard]] bool Upsert(std::string_view key, std::string_view kind);
    [[nodiscard]] bool Execute(const char* sql);
    void ReportFailure(std::string_view doing, std::string_view key) const;

    std::filesystem::path file;
    // Declared before the statements so it is closed after they are finalized.
    Database database;
    Statement selectStatement;
    Statement upsertStatement;
    mutable bool failureReported = false;
    bool readOnly = false;
    std::string saveProblem;
    std::function<void()> onCommitted;
};

}  // namespace engine
