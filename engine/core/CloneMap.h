#pragma once
#include <unordered_map>

#include "engine/core/Object.h"

namespace eng {

// Original → copy, filled while a subtree is cloned. References into the copied subtree are moved
// to the copies; references pointing outside keep pointing at the originals.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { _map[original] = copy; }
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = _map.find(static_cast<const Object*>(original));
        return it == _map.end() ? original : static_cast<T*>(it->second);
    }
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* p = ref.Get()) ref.Reset(Remap(p));
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

}  // namespace eng
