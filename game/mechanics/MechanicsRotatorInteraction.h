#pragma once

namespace game {

// A thing that turns itself when a rotator button on it is tapped (a tube).
class MechanicsRotatorInteraction {
public:
    virtual ~MechanicsRotatorInteraction() = default;
    virtual void Rotate90R() = 0;
};

}  // namespace game
