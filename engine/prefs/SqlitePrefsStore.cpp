/*
 * Keeps preferences in an SQLite file with a copy in _cache, which answers every read. A setter or
 * delete changes the cache first, notes the change in _pending or _pendingDeleteAll, and calls
 * WriteThrough, which writes all waiting changes in one transaction. When that fails the notes
 * stay and the connection is dropped, so the next write or Flush reconnects and tries again. Open
 * moves a corrupt file aside and starts afresh; after other errors it works from memory, filled by
 * a read-only load where possible. Flush checkpoints the journal, or waits for an open batch to
 * end.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

// These numbers are saved in the type column, so changing one would make existing rows read as
// another type.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct OpenError {
    int code = SQLITE_OK;
    std::string message;
};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path p = file;
    p += std::string(suffix);
    return p;
}

// Runs a statement that returns at most one row of text; gives that text (empty when no row).
bool QueryText(sqlite3* db, const char* sql, std::string& out, OpenError& error) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement stmt(raw);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
            out = text ? text : "";
            // One row is all the caller wants, so it counts as finished and the test below has a
            // single success value.
            rc = SQLITE_DONE;
        } else if (rc == SQLITE_DONE) {
            out.clear();
        }
    }
    if (rc != SQLITE_DONE) {
        error = {sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
        return false;
    }
    return true;
}

bool Prepare(sqlite3* db, const char* sql, Statement& out, OpenError& error) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused many times.
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        error = {sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
        sqlite3_finalize(raw);
        return false;
    }
    out.reset(raw);
    return true;
}

// Only these answers say the file itself is damaged. Everything else (full disk, read-only, I/O
// errors, locks) is about the device or another process, and the file is kept.
bool IsCorruption(int code) {
    // Extended codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// "<name>.corrupt", else the first free "<name>.corrupt.N" from 2 up.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path aside = WithSuffix(file, ".corrupt");
    // The name's "-wal" must be free too, because MoveAside renames the journal to it and could
    // replace one kept from earlier damage.
    for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::exists(WithSuffix(aside, "-wal"), ec); ++n)
        aside = WithSuffix(file, ".corrupt." + std::to_string(n));
    return aside;
}

// Moves the file and its journal aside under a free name and drops the shared-memory index. Returns
// the new name, or empty (with the reason) when the main file could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path aside = FreeAsideName(file);
    std::error_code ec;
    if (fs::exists(file, ec)) {
        fs::rename(file, aside, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
    }
    // The journal must follow its database: left behind, it would sit beside the fresh file under
    // the name SQLite looks for, and the moved file would lack its latest commits. A failure here
    // is ignored, since the main file has already moved.
    for (std::string_view side : {"-wal", "-journal"}) {
        const fs::path from = WithSuffix(file, side);
        if (fs::exists(from, ec)) fs::rename(from, WithSuffix(aside, side), ec);
    }
    // The index can be dropped because SQLite rebuilds it from the journal.
    fs::remove(WithSuffix(file, "-shm"), ec);
    return aside;
}

// A file name as an SQLite URI path.
std::string UriPath(const std::filesystem::path& file) {
    std::string out;
    for (char c : std::filesystem::absolute(file).string()) {
        // These characters have a meaning of their own in a URI, so they are written as % and two
        // hex digits: '#' is 0x23 and becomes "%23". A bare '?' would start the query part that
        // LoadReadOnly appends.
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// Damage SQLite repairs without a word (it starts empty, or drops the journal) is still named in the
// log, so a lost change can be traced.
bool IsEmptyFile(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file gives false, so a first start is not reported as an empty file. ec is tested
    // last because file_size may set it.
    return std::filesystem::exists(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec;
}

bool HasDamagedJournal(const std::filesystem::path& file) {
    const std::filesystem::path wal = WithSuffix(file, "-wal");
    std::error_code ec;
    // No journal, or one of zero length, is normal and holds no changes to lose.
    if (!std::filesystem::exists(wal, ec) || std::filesystem::file_size(wal, ec) == 0 || ec) return false;
    unsigned char magic[4] = {};
    std::ifstream in(wal, std::ios::binary);
    in.read(reinterpret_cast<char*>(magic), sizeof magic);
    // Only the first four bytes are compared, with two accepted values for the last. A journal
    // shorter than that leaves the stream failed and counts as damaged.
    return !(in && magic[0] == 0x37 && magic[1] == 0x7f && magic[2] == 0x06 && (magic[3] == 0x82 || magic[3] == 0x83));
}

}  // namespace

struct SqlitePrefsStore::Database {
    // Declared first so that it is destroyed last, after the statements prepared on it are
    // finalized.
    Connection connection;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement selectAll;

    static std::unique_ptr<Database> Open(const std::filesystem::path& file, OpenError& error) {
        auto db = std::make_unique<Database>();
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // SQLite can hand back a handle even when opening fails, so it is owned before rc is
        // tested. The handle also carries the detailed message; without one, only the general text
        // for rc is left.
        db->connection.reset(raw);
        if (rc != SQLITE_OK) {
            error = {rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
            return nullptr;
        }
        sqlite3* c = raw;
        sqlite3_extended_result_codes(c, 1);
        // Waits up to 500 milliseconds for another connection's lock before giving up with a busy
        // error.
        sqlite3_busy_timeout(c, 500);
        std::string result;
        // Opening does not read the whole file, so damage has to be looked for here, before
        // anything is written.
        if (!QueryText(c, "PRAGMA quick_check", result, error)) return nullptr;
        if (result != "ok") {
            // A failed check is a normal row, not an SQLite error, so the corruption code is set
            // by hand; Open relies on it to move the file aside.
            error = {SQLITE_CORRUPT, "quick check failed: " + result};
            return nullptr;
        }
        // A file SQLite opened read-only (write-protected) is not one we can keep writing to.
        if (sqlite3_db_readonly(c, "main") == 1) {
            error = {SQLITE_READONLY, "the file is read-only"};
            return nullptr;
        }
        // WAL with synchronous NORMAL: a commit is atomic and survives a crash of the game; a power loss
        // may drop the last commits before the next checkpoint, never corrupt the file.
        if (!QueryText(c, "PRAGMA journal_mode=WAL", result, error)) return nullptr;
        if (!QueryText(c, "PRAGMA synchronous=NORMAL", result, error)) return nullptr;
        // The value column has no declared type, so SQLite keeps each value in the storage class
        // it was bound with, which LoadRows checks against the type column. It must also accept
        // NULL.
        if (!QueryText(c,
                       "CREATE TABLE IF NOT EXISTS prefs ("
                       "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                       result, error))
            return nullptr;
        if (!Prepare(c, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", db->upsert, error) ||
            !Prepare(c, "DELETE FROM prefs WHERE key = ?1", db->remove, error) ||
            !Prepare(c, "DELETE FROM prefs", db->removeAll, error) ||
            !Prepare(c, "SELECT key, type, value FROM prefs", db->selectAll, error))
            return nullptr;
        return db;
    }

    // Steps a write statement once and resets it. Returns the error text, empty on success.
    std::string Run(sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        // The message is copied before the next calls on the connection can replace it.
        std::string error = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(connection.get()));
        sqlite3_reset(stmt);
        // Drops the pointers to the caller's key and text, which were bound without a copy.
        sqlite3_clear_bindings(stmt);
        return error;
    }

    std::string Exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(connection.get(), sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
        std::string error = message ? message : sqlite3_errmsg(connection.get());
        sqlite3_free(message);
        return error;
    }

    std::string Put(std::string_view key, const MemoryPrefsStore::Value& value) {
        sqlite3_stmt* stmt = upsert.get();
        // SQLITE_STATIC makes SQLite use the caller's bytes in place, so key and value must
        // outlive the Run call below. The length is passed because a string_view need not end in a
        // zero.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Int));
            sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Float));
            // Every float fits a double exactly, so 0.1f is stored as about 0.10000000149 and
            // casts back to the same float.
            sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::String));
            sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        return Run(stmt);
    }

    std::string Delete(std::string_view key) {
        sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return Run(remove.get());
    }
};

// Gives a store in every case, never null. With no usable file the store starts in the failing
// state, and later writes keep trying to open the file.
std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) Log::Error("Unable to create the folder of preferences file " + name + ": " + ec.message());
    }

    // Both checks must come before Database::Open, which creates the table in an empty file and
    // may recover or reset the journal, removing the signs they look for.
    const bool empty = IsEmptyFile(file);
    const bool damagedJournal = HasDamagedJournal(file);
    auto store = std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(file));
    OpenError error;
    store->_db = Database::Open(file, error);
    if (!store->_db && IsCorruption(error.code)) {
        std::string moveError;
        const std::filesystem::path aside = MoveAside(file, moveError);
        if (!aside.empty()) {
            Log::Error("Preferences file " + name + " is corrupt (" + error.message + "); moved it to " +
                       aside.string() + " and started a fresh store");
            // If the fresh file cannot be opened either, error now holds the new reason and
            // control falls through to the memory fallback.
            store->_db = Database::Open(file, error);
        } else {
            error.message += "; could not move it aside: " + moveError;
        }
    } else if (store->_db && empty) {
        Log::Error("Preferences file " + name + " is empty; starting with no saved values");
    } else if (store->_db && damagedJournal) {
        Log::Error("Preferences journal " + name + "-wal is damaged; the changes it held are dropped, the rest of " +
                   "the file is kept");
    }
    if (store->_db) {
        store->LoadRows(*store->_db, false);
        return store;
    }
    Log::Error("Unable to open preferences file " + name + " for writing (" + error.message +
               "); the file is kept, and preferences are kept in memory until it can be written again");
    // Set so that the first write to succeed reports the recovery.
    store->_failing = true;
    store->LoadReadOnly();
    return store;
}

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file) : _file(std::move(file)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (_pending.empty() && !_pendingDeleteAll) return;
    // A last attempt for changes that earlier writes could not save. WriteThrough empties both
    // notes only on success, so anything left after it is lost.
    WriteThrough();
    if (!_pending.empty() || _pendingDeleteAll)
        Log::Error(std::to_string(_pending.size()) + " preference changes could not be written to " + _file.string() +
                   " and are lost");
}

// Copies the file's rows into the cache. With keepPending, rows that have a waiting change are
// skipped: if the file says coins is 5 and memory has an unsaved 9, the 9 stays and is written
// later. A waiting DeleteAll skips every row, so deleted values do not come back.
void SqlitePrefsStore::LoadRows(Database& db, bool keepPending) {
    sqlite3_stmt* stmt = db.selectAll.get();
    RepeatedLog unreadable(Log::Level::Error, "unreadable preferences in " + _file.string() + "; defaults used");
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The length is asked for after the text, so it counts the UTF-8 bytes just returned, and
        // a key with a zero byte inside is kept whole.
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        if (keepPending && (_pendingDeleteAll || _pending.count(key))) continue;
        // Read before the value is fetched, since fetching it as another type may convert it and
        // make its storage class undefined.
        const int storage = sqlite3_column_type(stmt, 2);
        bool ok = false;
        // A type number outside the enum matches no case, leaves ok false and is reported as
        // unreadable.
        switch (static_cast<StoredType>(sqlite3_column_int(stmt, 1))) {
        case StoredType::Int: {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            // Out-of-range numbers are refused rather than cut: 3000000000 is above 2147483647 and
            // would otherwise typically turn into -1294967296.
            ok = storage == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
                 v <= std::numeric_limits<int>::max();
            if (ok) _cache.Set(key, static_cast<int>(v));
            break;
        }
        case StoredType::Float:
            // SQLite stores NaN as NULL.
            ok = storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL;
            if (storage == SQLITE_NULL)
                _cache.Set(key, std::numeric_limits<float>::quiet_NaN());
            else if (ok)
                _cache.Set(key, static_cast<float>(sqlite3_column_double(stmt, 2)));
            break;
        case StoredType::String:
            ok = storage == SQLITE_TEXT;
            if (ok) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                _cache.Set(key, std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2))));
            }
            break;
        }
        if (!ok) {
            std::string shown = key.size() > 60 ? key.substr(0, 60) + "..." : key;
            unreadable.Add("Preference \"" + shown + "\" in " + _file.string() +
                           " has an unreadable value; its default is used");
        }
    }
    // Rows read before the error stay in the cache; the others give their defaults.
    if (rc != SQLITE_DONE)
        Log::Error("Unable to read every preference from " + _file.string() + ": " +
                   sqlite3_errmsg(db.connection.get()));
    sqlite3_reset(stmt);
}

void SqlitePrefsStore::LoadReadOnly() {
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    // Read-only first (sees the journal); where even that needs a write (the journal's index on a full
    // disk), the main file alone, which holds everything up to the last checkpoint.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        const std::string uri = "file:" + UriPath(_file) + "?" + mode;
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        // A temporary connection, closed on each continue or return. _db stays null, so the next
        // write still goes through Reconnect.
        Database db;
        db.connection.reset(raw);
        if (rc != SQLITE_OK) continue;
        OpenError error;
        std::string check;
        if (!QueryText(raw, "PRAGMA quick_check", check, error) || check != "ok" ||
            !Prepare(raw, "SELECT key, type, value FROM prefs", db.selectAll, error))
            continue;
        LoadRows(db, true);
        Log::Info("Read " + std::to_string(_cache.Size()) + " preferences from " + _file.string() +
                  " without writing to it");
        return;
    }
    Log::Error("Unable to read preferences file " + _file.string() + "; defaults are used until it can be opened");
}

// Opens the file again and merges its rows into the cache under the waiting changes. On failure
// _db is null and the cache is untouched.
bool SqlitePrefsStore::Reconnect() {
    OpenError error;
    _db = Database::Open(_file, error);
    if (!_db) return false;
    LoadRows(*_db, true);
    return true;
}

// Writes all waiting changes or none. _pending holds only key names: the value is taken from the
// cache at this moment, and a key missing there is deleted from the file. A null _db means an
// earlier open or write failed, so _failing is already set when reconnecting fails.
void SqlitePrefsStore::WriteThrough() {
    if (!_db && !Reconnect()) {
        _writeErrors.Add("Unable to write preferences to " + _file.string() + " (cannot open it); kept in memory");
        return;
    }
    // Takes the write lock at once, so a lock held by another process shows up here and not
    // halfway through the changes.
    std::string error = _db->Exec("BEGIN IMMEDIATE");
    // The wipe must come before the keys: after DeleteAll and then SetInt("coins", 1), the table
    // is emptied first and coins is then inserted. The other way round, the new value would be
    // lost.
    if (error.empty() && _pendingDeleteAll) error = _db->Run(_db->removeAll.get());
    std::string failedKey;
    for (const std::string& key : _pending) {
        if (!error.empty()) break;
        const MemoryPrefsStore::Value* value = _cache.Find(key);
        error = value ? _db->Put(key, *value) : _db->Delete(key);
        // Stays empty when BEGIN, the wipe or COMMIT fails, and the message then speaks of
        // preferences in general.
        if (!error.empty()) failedKey = key;
    }
    if (error.empty()) error = _db->Exec("COMMIT");
    if (!error.empty()) {
        // The result is ignored: if BEGIN itself failed there is nothing to roll back, and the
        // connection is dropped in either case.
        _db->Exec("ROLLBACK");
        _writeErrors.Add("Unable to write preference" + (failedKey.empty() ? "s" : " \"" + failedKey + "\"") + " to " +
                         _file.string() + ": " + error + "; kept in memory and written once the file can be written");
        // Opened afresh next time: the device may have changed under the connection.
        _db.reset();
        _failing = true;
        return;
    }
    if (_failing) {
        _writeErrors.Summarize();
        // Logged before _pending is cleared, while its size is still the number of changes
        // written.
        Log::Info("Preferences file " + _file.string() + " can be written again; " + std::to_string(_pending.size()) +
                  " waiting changes written");
        _failing = false;
    }
    // Reached only after COMMIT. The failure paths return earlier and leave both notes for the
    // next attempt.
    _pending.clear();
    _pendingDeleteAll = false;
}

void SqlitePrefsStore::Changed(std::string_view key) {
    // A key is noted once however often it changes: if writes of 5 and then 9 both fail, the next
    // attempt writes just 9.
    if (!_pending.count(key)) _pending.emplace(key);
    WriteThrough();
}

int SqlitePrefsStore::GetInt(std::string_view key, int def) const { return _cache.GetInt(key, def); }
float SqlitePrefsStore::GetFloat(std::string_view key, float def) const { return _cache.GetFloat(key, def); }
std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view def) const {
    return _cache.GetString(key, def);
}
bool SqlitePrefsStore::HasKey(std::string_view key) const { return _cache.HasKey(key); }

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
    // The cache must be set before Changed is called, because WriteThrough reads the value from
    // there.
    _cache.Set(key, value);
    Changed(key);
}
void SqlitePrefsStore::SetFloat(std::string_view key, float value) {
    _cache.Set(key, value);
    Changed(key);
}
void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    _cache.Set(key, std::string(value));
    Changed(key);
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    // With the key gone from the cache, WriteThrough finds no value and deletes the row.
    _cache.DeleteKey(key);
    Changed(key);
}

void SqlitePrefsStore::DeleteAll() {
    _cache.DeleteAll();
    // The wipe covers all earlier changes, so just the keys changed after it need noting.
    _pending.clear();
    _pendingDeleteAll = true;
    WriteThrough();
}

void SqlitePrefsStore::Flush() {
    if (_batchDepth > 0) {
        // Only remembered here; EndFlushBatch makes the flush when the outermost batch closes.
        _flushWanted = true;
        return;
    }
    if (!_pending.empty() || _pendingDeleteAll) WriteThrough();
    // The write above may have failed and dropped the connection, which leaves nothing to
    // checkpoint.
    if (!_db) return;
    ++_checkpoints;
    // A passive checkpoint copies what it can from the journal without waiting for readers or
    // writers. A busy answer is therefore not logged as an error.
    int rc = sqlite3_wal_checkpoint_v2(_db->connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
        Log::Error("Unable to flush preferences file " + _file.string() + ": " +
                   sqlite3_errmsg(_db->connection.get()));
}

void SqlitePrefsStore::EndFlushBatch() {
    // With _batchDepth at 2, the first call lowers it to 1 and returns; the second reaches 0 and
    // flushes if a flush was asked for. A call with no batch open does nothing, so the depth
    // cannot drop below zero.
    if (_batchDepth == 0 || --_batchDepth > 0 || !_flushWanted) return;
    _flushWanted = false;
    Flush();
}

}  // namespace eng
