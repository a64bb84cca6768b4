#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// Haptic requests of an attempt. This first piece records the requests by name; presets, cooldowns,
// the settings switch and the device are added with the haptics.
class HapticService : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    void Initialize() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }
    void MakeLight() { _requests.emplace_back("MakeLight"); }
    const std::vector<std::string>& GetRequests() const { return _requests; }

private:
    bool _initialized = false;
    std::vector<std::string> _requests;
};

}  // namespace game
