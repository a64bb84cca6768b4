#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/mechanics/TypeTubeCollider.h"

namespace game {

class Tube;

// The join point at one end of a tube: it looks 4 units along its up axis for another tube's connector.
class TubeConnector : public eng::Component {
public:
    static constexpr float RayLength = 4;

    TypeTubeCollider type = TypeTubeCollider::Top;
    eng::Ref<Tube> tube;

    template <class B>
    static void Describe(B& b) {
        b.Field("type", &TubeConnector::type).Field("tube", &TubeConnector::tube);
    }

    TypeTubeCollider ConnectorType() const { return type; }
    Tube* GetTube() const { return tube.Get(); }
    // The first other connector the ray meets.
    bool CheckRay(TubeConnector*& connector);

private:
    std::array<eng::phys::RaycastHit, 10> _hits{};
};

}  // namespace game
