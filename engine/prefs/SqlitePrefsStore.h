#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/RepeatedLog.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsStore.h"

namespace eng {

// Preferences in one SQLite file (WAL journal, synchronous NORMAL). Every Set/Delete is committed
// before it returns; reads are served from an in-memory copy loaded at open.
//
// The file is given up only when SQLite says it is corrupt (a corrupt page, not a database, a failed
// quick check): it is then moved to "<name>.corrupt" (or ".corrupt.2", ".corrupt.3", ... when older
// copies are there; none is ever deleted) and a fresh store is started. Any other failure (disk full,
// read-only file or folder, I/O error, locked by another process) keeps the file: its values are read
// if it can be read at all, the game plays on with the values in memory, and every change is written
// to the file as soon as a later write finds it writable again.
class SqlitePrefsStore final : public PrefsStore {
public:
    // Opens or creates the store, creating its folder. Errors are logged; this never fails.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    int GetInt(std::string_view key, int def) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float def) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view def) const override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Writes what is still waiting (after a failure), then checkpoints the journal (its two file
    // syncs are most of a write's cost); inside a flush batch, once at the batch's end.
    void Flush() override;
    void BeginFlushBatch() override { ++_batchDepth; }
    void EndFlushBatch() override;
    // How many checkpoints Flush has made.
    int Checkpoints() const { return _checkpoints; }

    // True while the file is open and holds every change made so far.
    bool IsPersistent() const { return _db != nullptr && _pending.empty() && !_pendingDeleteAll; }
    const std::filesystem::path& File() const { return _file; }

    struct Database;  // the open connection and its prepared statements

private:
    explicit SqlitePrefsStore(std::filesystem::path file);
    void Changed(std::string_view key);
    // Opens the file again after a failure and takes in the values of keys not changed since.
    bool Reconnect();
    // Writes every waiting change in one transaction.
    void WriteThrough();
    void LoadRows(Database& db, bool keepPending);
    // Reads what a file that cannot be opened for writing still holds.
    void LoadReadOnly();

    std::filesystem::path _file;
    std::unique_ptr<Database> _db;
    MemoryPrefsStore _cache;
    std::set<std::string, std::less<>> _pending;  // keys whose value (or absence) is not in the file yet
    bool _pendingDeleteAll = false;
    bool _failing = false;  // the last write did not reach the file
    int _batchDepth = 0;
    bool _flushWanted = false;  // a flush was asked for inside the open batch
    int _checkpoints = 0;
    RepeatedLog _writeErrors{Log::Level::Error, "failed writes of preferences"};
};

}  // namespace eng
