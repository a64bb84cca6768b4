#pragma once
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefsStore.h"

// A memory store that keeps a log of writes and flushes, to check that changes are written through and
// flushed at once and that unchanged writes never reach the store.
class CountingPrefsStore final : public eng::PrefsStore {
public:
    int GetInt(std::string_view key, int def) const override { return inner.GetInt(key, def); }
    void SetInt(std::string_view key, int value) override {
        Note("int " + std::string(key) + "=" + std::to_string(value));
        inner.SetInt(key, value);
    }
    float GetFloat(std::string_view key, float def) const override { return inner.GetFloat(key, def); }
    void SetFloat(std::string_view key, float value) override {
        Note("float " + std::string(key));
        inner.SetFloat(key, value);
    }
    std::string GetString(std::string_view key, std::string_view def) const override {
        return inner.GetString(key, def);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Note("string " + std::string(key) + "=" + std::string(value));
        inner.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    void DeleteKey(std::string_view key) override {
        Note("delete " + std::string(key));
        inner.DeleteKey(key);
    }
    void DeleteAll() override { inner.DeleteAll(); }
    void Flush() override { Note("flush"); }

    std::vector<std::string> Take() { return std::exchange(ops, {}); }

    eng::MemoryPrefsStore inner;
    std::vector<std::string> ops;

private:
    void Note(std::string op) { ops.push_back(std::move(op)); }
};
