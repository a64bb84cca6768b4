#pragma once
#include <string>
#include <string_view>

namespace eng {

// Flat key/value store for player data. Every value keeps the type it was written with;
// reading it as another type gives the default. Keys are case-sensitive.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual int GetInt(std::string_view key, int def) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key, float def) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view def) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every change durable. Changes are already committed when their call returns.
    virtual void Flush() = 0;

    // While a batch is open, the flushes asked for are made once, when the last batch closes
    // (many values written at once, as the first start-up does). Stores without costly flushes ignore it.
    virtual void BeginFlushBatch() {}
    virtual void EndFlushBatch() {}
};

// Holds a flush batch open for its lifetime.
class PrefsFlushBatch {
public:
    explicit PrefsFlushBatch(PrefsStore& store) : _store(store) { _store.BeginFlushBatch(); }
    ~PrefsFlushBatch() { _store.EndFlushBatch(); }
    PrefsFlushBatch(const PrefsFlushBatch&) = delete;
    PrefsFlushBatch& operator=(const PrefsFlushBatch&) = delete;

private:
    PrefsStore& _store;
};

}  // namespace eng
