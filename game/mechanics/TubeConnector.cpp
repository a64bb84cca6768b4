/*
 * Casts a ray from the connector along its up axis and reports the first hit that carries a
 * different connector, clearing the output whenever none is found.
 */
#include "game/mechanics/TubeConnector.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "game/mechanics/Tube.h"

namespace game {

bool TubeConnector::CheckRay(TubeConnector*& connector) {
    connector = nullptr;
    eng::phys::Physics2D* physics = eng::phys::Physics2D::Current();
    if (!physics) return false;
    const eng::Transform& t = GetTransform();
    const int n = physics->Raycast(t.Position().XY(), t.Up().XY().Normalized(), RayLength, _hits);
    for (int i = 0; i < n; ++i) {
        eng::phys::Collider* c = _hits[static_cast<std::size_t>(i)].collider;
        if (!c) continue;
        auto* other = c->GetEntity().GetComponent<TubeConnector>();
        // The ray starts at this connector's own position and may hit its own collider, which must
        // not count as a join.
        if (other && other != this) {
            connector = other;
            return true;
        }
    }
    return false;
}

}  // namespace game
