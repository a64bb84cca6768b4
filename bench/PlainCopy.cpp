/*
 * Rebuilds a running Box2D world as a second, independent one and measures how far the two drift
 * apart. The copy is made in dependency order: world settings first, then bodies with their
 * fixtures, then the joints that connect them. Along the way it records pairs of source body and
 * copied body, which the comparison methods walk after both worlds have been stepped. Those pairs
 * are raw pointers, so both worlds and the paired bodies must still exist when a comparison runs.
 */
#include "bench/PlainCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/World.h"

namespace bench {
namespace {

// A fixture with no collider behind it counts as layer 0, so the filter still has a row to look
// up.
int LayerOf(b2Fixture* f) {
    eng::phys::Collider* c = eng::phys::ColliderOf(f);
    return c ? c->GetEntity().Layer() : 0;
}

// Both bodies must already be in the map, since at() throws for a missing one. Each call raises
// either joints or skippedJoints by one, so together they account for every joint in the source.
void CopyJoint(b2Joint* j, b2World& dst, const std::map<const b2Body*, b2Body*>& map, PlainCopy& out) {
    b2Body* a = map.at(j->GetBodyA());
    b2Body* b = map.at(j->GetBodyB());
    switch (j->GetType()) {
        case e_revoluteJoint: {
            auto* r = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef d;
            d.bodyA = a;
            d.bodyB = b;
            // The local anchors and the reference angle are copied as stored. Deriving them from
            // the bodies' current pose, as the definition's Initialize does, would make any
            // present joint error the new rest state.
            d.localAnchorA = r->GetLocalAnchorA();
            d.localAnchorB = r->GetLocalAnchorB();
            d.referenceAngle = r->GetReferenceAngle();
            d.enableLimit = r->IsLimitEnabled();
            d.lowerAngle = r->GetLowerLimit();
            d.upperAngle = r->GetUpperLimit();
            d.enableMotor = r->IsMotorEnabled();
            d.motorSpeed = r->GetMotorSpeed();
            d.maxMotorTorque = r->GetMaxMotorTorque();
            d.collideConnected = j->GetCollideConnected();
            dst.CreateJoint(&d);
            break;
        }
        case e_distanceJoint: {
            auto* r = static_cast<b2DistanceJoint*>(j);
            b2DistanceJointDef d;
            d.bodyA = a;
            d.bodyB = b;
            d.localAnchorA = r->GetLocalAnchorA();
            d.localAnchorB = r->GetLocalAnchorB();
            // The rest length comes from the joint, not from the present distance between the
            // anchors, so a stretched joint keeps pulling in the copy.
            d.length = r->GetLength();
            d.minLength = r->GetMinLength();
            d.maxLength = r->GetMaxLength();
            d.stiffness = r->GetStiffness();
            d.damping = r->GetDamping();
            d.collideConnected = j->GetCollideConnected();
            dst.CreateJoint(&d);
            break;
        }
        case e_weldJoint: {
            auto* r = static_cast<b2WeldJoint*>(j);
            b2WeldJointDef d;
            d.bodyA = a;
            d.bodyB = b;
            d.localAnchorA = r->GetLocalAnchorA();
            d.localAnchorB = r->GetLocalAnchorB();
            d.referenceAngle = r->GetReferenceAngle();
            d.stiffness = r->GetStiffness();
            d.damping = r->GetDamping();
            d.collideConnected = j->GetCollideConnected();
            dst.CreateJoint(&d);
            break;
        }
        default:
            out.skippedJoints++;
            return;
    }
    out.joints++;
}

}  // namespace

// The user data holds a layer number used as an index, not an address. This override replaces
// Box2D's default test, so category, mask and group bits play no part in the copy.
bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return collides[a->GetUserData().pointer][b->GetUserData().pointer];
}

PlainCopy PlainCopy::Of(b2World& source) {
    PlainCopy out;
    // The world keeps a raw pointer to the filter. Holding it on the heap keeps that address valid
    // when the PlainCopy is moved.
    out.filter = std::make_unique<LayerFilter>();
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) out.filter->collides[a][b] = eng::phys::Layers::Collides(a, b);
    out.world = std::make_unique<b2World>(source.GetGravity());
    b2World& dst = *out.world;
    dst.SetContactFilter(out.filter.get());
    dst.SetAllowSleeping(source.GetAllowSleeping());
    dst.SetWarmStarting(source.GetWarmStarting());
    dst.SetContinuousPhysics(source.GetContinuousPhysics());
    dst.SetSubStepping(source.GetSubStepping());
    // Box2D lists bodies, fixtures and joints newest first: copy oldest first to keep the solver's order.
    std::vector<b2Body*> bodies;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::reverse(bodies.begin(), bodies.end());
    std::map<const b2Body*, b2Body*> map;
    for (b2Body* s : bodies) {
        b2BodyDef d;
        d.type = s->GetType();
        d.position = s->GetPosition();
        d.angle = s->GetAngle();
        d.linearVelocity = s->GetLinearVelocity();
        d.angularVelocity = s->GetAngularVelocity();
        d.linearDamping = s->GetLinearDamping();
        d.angularDamping = s->GetAngularDamping();
        d.allowSleep = s->IsSleepingAllowed();
        d.awake = s->IsAwake();
        d.fixedRotation = s->IsFixedRotation();
        d.bullet = s->IsBullet();
        d.enabled = s->IsEnabled();
        d.gravityScale = s->GetGravityScale();
        b2Body* c = dst.CreateBody(&d);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = s->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        std::reverse(fixtures.begin(), fixtures.end());
        for (b2Fixture* f : fixtures) {
            b2FixtureDef fd;
            // CreateFixture clones the shape, so the copy shares no geometry with the source.
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.isSensor = f->IsSensor();
            // The layer is read once, here; a later change of the entity's layer does not reach
            // the copy.
            fd.userData.pointer = static_cast<uintptr_t>(LayerOf(f));
            c->CreateFixture(&fd);
            out.fixtures++;
        }
        b2MassData md;
        s->GetMassData(&md);
        // Creating fixtures recomputes the mass from their densities, so the source's mass, centre
        // and inertia are put back afterwards, in case they were set by hand. Box2D ignores mass
        // data on bodies that are not dynamic.
        if (d.type == b2_dynamicBody) c->SetMassData(&md);
        c->SetAwake(s->IsAwake());
        map[s] = c;
        out.bodies.emplace_back(s, c);
    }
    std::vector<b2Joint*> joints;
    for (b2Joint* j = source.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
    std::reverse(joints.begin(), joints.end());
    for (b2Joint* j : joints) CopyJoint(j, dst, map, out);
    return out;
}

// Compares body origins only, so a body that has merely turned about its origin counts as unmoved.
// Offsets of 0.03 and 0.04 give 0.05; with no bodies the result is 0.
double PlainCopy::MaxPositionDifference() const {
    double worst = 0;
    for (const auto& [game, plain] : bodies) {
        const b2Vec2 d = game->GetPosition() - plain->GetPosition();
        worst = std::max(worst, static_cast<double>(d.Length()));
    }
    return worst;
}

// The limit is exclusive: with 0.01, a body 0.02 away counts and one 0.005 away does not.
int PlainCopy::CountApart(double distance) const {
    int n = 0;
    for (const auto& [game, plain] : bodies)
        if ((game->GetPosition() - plain->GetPosition()).Length() > distance) ++n;
    return n;
}

// Groups the bodies beyond the limit by entity name, in alphabetical order. With a limit of 0.01,
// two bodies named Ball that are 0.02 and 0.05 away give "Ball:2(max 0.05)". The result is empty
// when none are beyond it.
std::string PlainCopy::DescribeApart(double distance) const {
    std::map<std::string, std::pair<int, double>> byName;
    for (const auto& [game, plain] : bodies) {
        const double d = (game->GetPosition() - plain->GetPosition()).Length();
        if (d <= distance) continue;
        // The name comes from the first fixture in the body's list; a body without a fixture or
        // collider is grouped under "?".
        const b2Fixture* f = game->GetFixtureList();
        eng::phys::Collider* c = f ? eng::phys::ColliderOf(const_cast<b2Fixture*>(f)) : nullptr;
        auto& entry = byName[c ? c->GetEntity().Name() : std::string("?")];
        entry.first++;
        entry.second = std::max(entry.second, d);
    }
    std::string out;
    for (const auto& [name, e] : byName) {
        char buf[160];
        // The comma goes before each entry but the first, and snprintf cuts an entry at 159
        // characters.
        std::snprintf(buf, sizeof buf, "%s%s:%d(max %.3g)", out.empty() ? "" : ",", name.c_str(), e.first, e.second);
        out += buf;
    }
    return out;
}

// Walks the world's own lists instead of using the totals kept while copying, so the source and
// the copy can be counted in the same way and compared.
WorldCounts WorldCounts::Of(const b2World& world) {
    WorldCounts c;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        c.bodies++;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) c.fixtures++;
    }
    for (const b2Joint* j = world.GetJointList(); j; j = j->GetNext()) c.joints++;
    return c;
}

}  // namespace bench
