#pragma once
#include <algorithm>
#include <vector>

#include "engine/physics/Body.h"

namespace game {

// The bodies a force field acts on, filled by trigger callbacks; a destroyed body drops out.
class ForceFieldBodies {
public:
    bool Add(eng::phys::Body& body) {
        if (Contains(body)) return false;
        _bodies.emplace_back(&body);
        return true;
    }
    void Remove(const eng::phys::Body& body) {
        std::erase_if(_bodies, [&body](const auto& b) { return !b || b.Get() == &body; });
    }
    bool Contains(const eng::phys::Body& body) const {
        return std::any_of(_bodies.begin(), _bodies.end(), [&body](const auto& b) { return b.Get() == &body; });
    }
    // Calls f for every live body, dropping the destroyed ones.
    template <class F>
    void ForEach(F&& f) {
        std::erase_if(_bodies, [](const auto& b) { return !b; });
        for (const auto& b : _bodies) f(*b);
    }
    int Count() const { return static_cast<int>(_bodies.size()); }

private:
    std::vector<eng::Ref<eng::phys::Body>> _bodies;
};

}  // namespace game
