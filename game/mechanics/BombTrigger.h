#pragma once

namespace game {

// Marks a body whose touch arms a bomb.
class BombTrigger {
public:
    virtual ~BombTrigger() = default;
};

}  // namespace game
