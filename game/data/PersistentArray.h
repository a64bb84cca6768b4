#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game::prefs {

// A fixed number of values under one key prefix (element i under the prefix followed by i).
// Reads come from memory; each changed element is written and flushed at once.
template <class T>
class PersistentArray {
public:
    using Loader = std::function<T(const std::string& key, int index, const T& defaultValue)>;
    using Saver = std::function<void(const std::string& key, int index, const T& value)>;

    PersistentArray(std::string key, int size, T defaultValue, Loader loader, Saver saver)
        : _getElement(std::move(loader)),
          _setElement(std::move(saver)),
          Key(std::move(key)),
          Size(size < 0 ? 0 : size),
          DefaultValue(std::move(defaultValue)) {
        RefreshValues();
    }
    PersistentArray(const PersistentArray&) = delete;
    PersistentArray& operator=(const PersistentArray&) = delete;

    const std::vector<T>& RefreshValues() {
        std::vector<T> values;
        values.reserve(static_cast<std::size_t>(Size));
        for (int i = 0; i < Size; ++i) values.push_back(_getElement(Key, i, DefaultValue));
        _currentValues = std::move(values);
        return _currentValues;
    }

    // Both throw std::out_of_range for an index outside 0 .. Size - 1.
    T GetValueAt(int index) const { return _currentValues[CheckIndex(index)]; }

    bool SetValueAt(int index, T value) {
        const std::size_t i = CheckIndex(index);
        if (_currentValues[i] == value) return true;
        _setElement(Key, index, value);
        _currentValues[i] = value;
        if (OnChange) {
            auto onChange = OnChange;
            onChange(index, value);
        }
        return true;
    }

    void ResetValues() {
        for (int i = 0; i < Size; ++i) SetValueAt(i, DefaultValue);
    }

    int GetSize() const { return Size; }

private:
    std::size_t CheckIndex(int index) const {
        if (index < 0 || index >= Size)
            throw std::out_of_range("Index " + std::to_string(index) + " is out of range for \"" + Key + "\" of size " +
                                    std::to_string(Size));
        return static_cast<std::size_t>(index);
    }

    Loader _getElement;
    Saver _setElement;

public:
    const std::string Key;
    const int Size;
    const T DefaultValue;
    // Called after a changed element has been stored.
    std::function<void(int index, const T& value)> OnChange;

private:
    std::vector<T> _currentValues;
};

}  // namespace game::prefs
