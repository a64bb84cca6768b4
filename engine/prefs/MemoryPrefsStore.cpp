/*
 * Keeps typed values in an ordered map, reading through Find and writing through Set. Each getter
 * asks the variant for its own type, so an absent key and a value of another type both end in the
 * default.
 */
#include "engine/prefs/MemoryPrefsStore.h"

namespace eng {

// The pointer leads into the map: it stays valid until that key is erased or the map is cleared,
// and a later Set on the key changes what it shows.
const MemoryPrefsStore::Value* MemoryPrefsStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

// Only a new key costs a string; the lookup takes the view directly.
void MemoryPrefsStore::Set(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

int MemoryPrefsStore::GetInt(std::string_view key, int def) const {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

float MemoryPrefsStore::GetFloat(std::string_view key, float def) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view def) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void MemoryPrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool MemoryPrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

void MemoryPrefsStore::DeleteAll() { _values.clear(); }

}  // namespace eng
