#pragma once

namespace game {

// A mechanic that is switched off for good once its chunk has been left.
class Deactivatable {
public:
    virtual ~Deactivatable() = default;
    virtual void Deactivate() = 0;
};

}  // namespace game
