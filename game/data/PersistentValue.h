#pragma once
#include <functional>
#include <string>
#include <utility>

namespace game::prefs {

// One value under one store key. Reads come from the in-memory copy; every change is written through
// and flushed by the saver at once; writing the current value again does nothing.
template <class T>
class PersistentValue {
public:
    using Loader = std::function<T(const std::string& key, const T& defaultValue)>;
    using Saver = std::function<void(const std::string& key, const T& value)>;
    using Deleter = std::function<void(const std::string& key)>;

    PersistentValue(std::string key, T defaultValue, Loader loader, Saver saver, Deleter deleter)
        : _getValue(std::move(loader)),
          _setValue(std::move(saver)),
          _deleteKey(std::move(deleter)),
          Key(std::move(key)),
          DefaultValue(std::move(defaultValue)),
          _currentValue(DefaultValue) {
        RefreshValue();
    }
    PersistentValue(const PersistentValue&) = delete;
    PersistentValue& operator=(const PersistentValue&) = delete;

    // Reads the store again (the only way to see a write made through another object on the same key).
    const T& RefreshValue() {
        _currentValue = _getValue(Key, DefaultValue);
        return _currentValue;
    }

    const T& GetValue() const { return _currentValue; }

    bool SetValue(T value) {
        if (value == _currentValue) return true;
        _setValue(Key, value);
        _currentValue = value;
        if (OnChange) {
            auto onChange = OnChange;  // a listener may replace OnChange or set the value again
            onChange(value);
        }
        return true;
    }

    // Removes the key from the store without a flush; the in-memory copy stays as it is.
    void Delete() { _deleteKey(Key); }

private:
    Loader _getValue;
    Saver _setValue;
    Deleter _deleteKey;

public:
    const std::string Key;
    const T DefaultValue;
    // Called after a changed value has been stored.
    std::function<void(const T&)> OnChange;

private:
    T _currentValue;
};

}  // namespace game::prefs
