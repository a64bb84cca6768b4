#pragma once

namespace game {

// A body that damages breakable beams it hits.
class BrokenBalkTrigger {
public:
    virtual ~BrokenBalkTrigger() = default;
    virtual int GetPointsOnBalkHit() const = 0;
};

}  // namespace game
