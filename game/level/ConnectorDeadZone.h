#pragma once
#include "engine/core/Component.h"

namespace game {

// The band around a connector's mouth while its stage is played: pops balls that miss the mouth, removes
// bombs without a blast and cuts free lines that dip into it.
class ConnectorDeadZone : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    void OnCreate() override;
    void OnTriggerEnter(eng::phys::Collider& other) override;
    void OnTriggerStay(eng::phys::Collider& other) override;

private:
    int _borderLayer = -1;
};

}  // namespace game
