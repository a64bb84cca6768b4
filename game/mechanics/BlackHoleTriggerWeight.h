#pragma once
#include "engine/core/Component.h"
#include "game/mechanics/BlackHoleTrigger.h"

namespace game {

// The black-hole side of a weight: it glides into the hole and shrinks away there.
class BlackHoleTriggerWeight : public eng::Component, public BlackHoleTrigger {
public:
    template <class B>
    static void Describe(B&) {}

    bool IsSwallowed() const { return _swallowed; }
    void SetBlackHoleTrigger(eng::Vec3 holePosition, float suctionSpeed) override;

private:
    bool _swallowed = false;
};

}  // namespace game
