#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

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
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        error = {sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
        sqlite3_finalize(raw);
        return false;
    }
    out.reset(raw);
    return true;
}

// Busy or locked means another process holds the file: the file itself is fine.
bool IsLockError(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool AnyFileExists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec) || std::filesystem::exists(WithSuffix(file, "-wal"), ec) ||
           std::filesystem::exists(WithSuffix(file, "-journal"), ec);
}

// Moves the file and its journal aside to "<name>.corrupt" (replacing older ones) and drops the
// shared-memory index. Returns false when the main file could not be moved.
bool MoveAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path corrupt = WithSuffix(file, ".corrupt");
    std::error_code ec;
    for (std::string_view side : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(corrupt, side), ec);
    bool moved = true;
    if (fs::exists(file, ec)) {
        fs::rename(file, corrupt, ec);
        if (ec) {
            error = ec.message();
            moved = false;
        }
    }
    for (std::string_view side : {"-wal", "-journal"}) {
        fs::path from = WithSuffix(file, side);
        if (fs::exists(from, ec)) {
            fs::rename(from, WithSuffix(corrupt, side), ec);
            if (ec) fs::remove(from, ec);
        }
    }
    fs::remove(WithSuffix(file, "-shm"), ec);
    return moved;
}

}  // namespace

struct SqlitePrefsStore::Database {
    Connection connection;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement selectAll;

    static std::unique_ptr<Database> Open(const std::filesystem::path& file, OpenError& error) {
        auto db = std::make_unique<Database>();
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db->connection.reset(raw);
        if (rc != SQLITE_OK) {
            error = {rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
            return nullptr;
        }
        sqlite3* c = raw;
        sqlite3_extended_result_codes(c, 1);
        sqlite3_busy_timeout(c, 500);
        std::string result;
        if (!QueryText(c, "PRAGMA quick_check", result, error)) return nullptr;
        if (result != "ok") {
            error = {SQLITE_CORRUPT, "quick check failed: " + result};
            return nullptr;
        }
        if (!QueryText(c, "PRAGMA journal_mode=WAL", result, error)) return nullptr;
        if (!QueryText(c, "PRAGMA synchronous=NORMAL", result, error)) return nullptr;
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
        std::string error = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(connection.get()));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return error;
    }
};

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) Log::Error("Unable to create the folder of preferences file " + name + ": " + ec.message());
    }

    OpenError error;
    auto db = Database::Open(file, error);
    if (!db && !IsLockError(error.code) && AnyFileExists(file)) {
        db.reset();  // close before moving the file
        std::string moveError;
        if (MoveAside(file, moveError)) {
            Log::Error("Preferences file " + name + " is unreadable or corrupt (" + error.message + "); moved it to " +
                       name + ".corrupt and started a fresh store");
            db = Database::Open(file, error);
        } else {
            error.message += "; could not move it aside: " + moveError;
        }
    }
    if (!db) {
        Log::Error("Unable to open preferences file " + name + " (" + error.message +
                   "); preferences are kept in memory for this run only");
        return std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(file, nullptr));
    }
    auto store = std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(file, std::move(db)));
    store->LoadAll();
    return store;
}

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, std::unique_ptr<Database> db)
    : _file(std::move(file)), _db(std::move(db)) {}

SqlitePrefsStore::~SqlitePrefsStore() = default;

void SqlitePrefsStore::LoadAll() {
    sqlite3_stmt* stmt = _db->selectAll.get();
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const int storage = sqlite3_column_type(stmt, 2);
        switch (static_cast<StoredType>(sqlite3_column_int(stmt, 1))) {
        case StoredType::Int: {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (storage == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
                v <= std::numeric_limits<int>::max())
                _cache.Set(key, static_cast<int>(v));
            else
                ++skipped;
            break;
        }
        case StoredType::Float:
            // SQLite stores NaN as NULL.
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
                _cache.Set(key, static_cast<float>(sqlite3_column_double(stmt, 2)));
            else if (storage == SQLITE_NULL)
                _cache.Set(key, std::numeric_limits<float>::quiet_NaN());
            else
                ++skipped;
            break;
        case StoredType::String:
            if (storage == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                _cache.Set(key, std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2))));
            } else {
                ++skipped;
            }
            break;
        default:
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE)
        Log::Error("Unable to read every preference from " + _file.string() + ": " +
                   sqlite3_errmsg(_db->connection.get()));
    sqlite3_reset(stmt);
    if (skipped > 0)
        Log::Error("Ignored " + std::to_string(skipped) + " unreadable entries in preferences file " + _file.string());
}

void SqlitePrefsStore::Write(std::string_view key, const MemoryPrefsStore::Value& value) {
    _cache.Set(key, value);
    if (!_db) return;
    sqlite3_stmt* stmt = _db->upsert.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Int));
        sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Float));
        sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::String));
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    std::string error = _db->Run(stmt);
    if (!error.empty())
        Log::Error("Unable to write preference \"" + std::string(key) + "\" to " + _file.string() + ": " + error);
}

int SqlitePrefsStore::GetInt(std::string_view key, int def) const { return _cache.GetInt(key, def); }
float SqlitePrefsStore::GetFloat(std::string_view key, float def) const { return _cache.GetFloat(key, def); }
std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view def) const {
    return _cache.GetString(key, def);
}
bool SqlitePrefsStore::HasKey(std::string_view key) const { return _cache.HasKey(key); }

void SqlitePrefsStore::SetInt(std::string_view key, int value) { Write(key, value); }
void SqlitePrefsStore::SetFloat(std::string_view key, float value) { Write(key, value); }
void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    _cache.DeleteKey(key);
    if (!_db) return;
    sqlite3_stmt* stmt = _db->remove.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::string error = _db->Run(stmt);
    if (!error.empty())
        Log::Error("Unable to delete preference \"" + std::string(key) + "\" from " + _file.string() + ": " + error);
}

void SqlitePrefsStore::DeleteAll() {
    _cache.DeleteAll();
    if (!_db) return;
    std::string error = _db->Run(_db->removeAll.get());
    if (!error.empty()) Log::Error("Unable to delete the preferences in " + _file.string() + ": " + error);
}

void SqlitePrefsStore::Flush() {
    if (!_db) return;
    int rc = sqlite3_wal_checkpoint_v2(_db->connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
        Log::Error("Unable to flush preferences file " + _file.string() + ": " +
                   sqlite3_errmsg(_db->connection.get()));
}

}  // namespace eng
