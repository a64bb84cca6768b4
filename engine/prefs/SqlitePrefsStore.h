#pragma once
#include <filesystem>
#include <memory>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsStore.h"

namespace eng {

// Preferences in one SQLite file (WAL journal). Every Set/Delete is committed before it returns;
// reads are served from an in-memory copy loaded at open.
class SqlitePrefsStore final : public PrefsStore {
public:
    // Opens or creates the store, creating its folder. A file that cannot be opened or is corrupt is
    // moved to "<name>.corrupt" and a fresh store is started; if that fails too the store lives in
    // memory only. Errors are logged; this never fails.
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
    void Flush() override;

    // False when the store fell back to memory (nothing is kept after the run).
    bool IsPersistent() const { return _db != nullptr; }
    const std::filesystem::path& File() const { return _file; }

    struct Database;  // the open connection and its prepared statements

private:
    SqlitePrefsStore(std::filesystem::path file, std::unique_ptr<Database> db);
    void Write(std::string_view key, const MemoryPrefsStore::Value& value);
    void LoadAll();

    std::filesystem::path _file;
    std::unique_ptr<Database> _db;
    MemoryPrefsStore _cache;
};

}  // namespace eng
