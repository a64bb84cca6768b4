/*
 * Stateless helpers for the physics code: unwrapping an angle, boxing a point, and testing two
 * fixtures against each other on demand. The fixture test reads both bodies' current transforms
 * and runs Box2D's narrow phase directly, so it needs no b2Contact. It puts the shapes in the
 * order the solver wants, then turns the normal back to the caller's order.
 */
#include "engine/physics/SolverUtil.h"

#include <cmath>

namespace eng::phys {
namespace {
constexpr float TwoPi = 2.f * Pi;
}  // namespace

float NearestAngle(float current, float target) {
    // remainder rounds to the nearest whole turn, so the step stays within half a turn: from 6.2
    // to 0.1 the gap of -6.1 becomes 0.183, giving 6.383.
    return current + std::remainder(target - current, TwoPi);
}

b2AABB BoxAround(Vec2 c, float r) {
    b2AABB box;
    box.lowerBound = {c.x - r, c.y - r};
    box.upperBound = {c.x + r, c.y + r};
    return box;
}

int CollideFixtures(const b2Fixture* fa, const b2Fixture* fb, b2WorldManifold& wm) {
    const b2Shape* s1 = fa->GetShape();
    const b2Shape* s2 = fb->GetShape();
    const b2Transform* x1 = &fa->GetBody()->GetTransform();
    const b2Transform* x2 = &fb->GetBody()->GetTransform();
    bool swapped = false;
    auto t1 = s1->GetType(), t2 = s2->GetType();
    // Box2D's functions take polygon before circle and edge before either, so shapes and
    // transforms must swap together.
    if ((t1 == b2Shape::e_circle && t2 != b2Shape::e_circle) ||
        (t1 == b2Shape::e_polygon && t2 == b2Shape::e_edge)) {
        std::swap(s1, s2);
        std::swap(x1, x2);
        std::swap(t1, t2);
        swapped = true;
    }
    b2Manifold m;
    // Stays 0 for pairings without a branch below, such as edge against edge.
    m.pointCount = 0;
    if (t1 == b2Shape::e_circle && t2 == b2Shape::e_circle)
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(s1), *x1,
                         static_cast<const b2CircleShape*>(s2), *x2);
    else if (t1 == b2Shape::e_polygon && t2 == b2Shape::e_circle)
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(s1), *x1,
                                  static_cast<const b2CircleShape*>(s2), *x2);
    else if (t1 == b2Shape::e_polygon && t2 == b2Shape::e_polygon)
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(s1), *x1,
                          static_cast<const b2PolygonShape*>(s2), *x2);
    else if (t1 == b2Shape::e_edge && t2 == b2Shape::e_circle)
        b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(s1), *x1,
                               static_cast<const b2CircleShape*>(s2), *x2);
    else if (t1 == b2Shape::e_edge && t2 == b2Shape::e_polygon)
        b2CollideEdgeAndPolygon(&m, static_cast<const b2EdgeShape*>(s1), *x1,
                                static_cast<const b2PolygonShape*>(s2), *x2);
    if (m.pointCount == 0) return 0;
    wm.Initialize(&m, *x1, s1->m_radius, *x2, s2->m_radius);
    // Initialize's normal runs from s1 to s2, which after a swap means from fb to fa.
    if (swapped) wm.normal = -wm.normal;
    return m.pointCount;
}

}  // namespace eng::phys
