#pragma once

namespace game {

// Marks a body that fans push and that fan, flame and tube-mouth rays pass through.
class FanTrigger {
public:
    virtual ~FanTrigger() = default;
};

}  // namespace game
