#pragma once
#include <functional>
#include <string>
#include <utility>

namespace game::prefs {

// Values addressed by a key of type K under one name prefix. Nothing is kept in memory: every read goes
// to the store.
template <class K, class V>
class PersistentDictionary {
public:
    using Has = std::function<bool(const std::string& name, const K& key)>;
    using Loader = std::function<V(const std::string& name, const K& key)>;
    using Saver = std::function<void(const std::string& name, const K& key, const V& value)>;

    PersistentDictionary(std::string name, Has has, Loader loader, Saver saver)
        : _hasValue(std::move(has)), _getValue(std::move(loader)), _setValue(std::move(saver)), Name(std::move(name)) {}
    PersistentDictionary(const PersistentDictionary&) = delete;
    PersistentDictionary& operator=(const PersistentDictionary&) = delete;

    bool HasValue(const K& key) const { return _hasValue(Name, key); }
    V GetValue(const K& key) const { return _getValue(Name, key); }

    // An absent entry is written even when the value equals what reading it would give.
    bool SetValue(const K& key, V value) {
        if (HasValue(key) && GetValue(key) == value) return true;
        _setValue(Name, key, value);
        if (OnChange) {
            auto onChange = OnChange;
            onChange(key, value);
        }
        return true;
    }

private:
    Has _hasValue;
    Loader _getValue;
    Saver _setValue;

public:
    const std::string Name;
    // Called after a changed entry has been stored.
    std::function<void(const K& key, const V& value)> OnChange;
};

}  // namespace game::prefs
