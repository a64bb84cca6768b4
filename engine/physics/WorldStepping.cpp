/*
 * Runs one simulation step and carries poses both ways between transforms and solver. Simulate
 * first calls Sync, which pushes moved transforms and rebuilds dirty colliders, masses and joints.
 * It then steps the solver, searches for touching pairs that the solver does not track, writes the
 * new poses back, turns changes in touching into events and dispatches them. Stamps and the last
 * known pose in each body record tell which side has changed, and the step counter marks which
 * manually found pairs are current.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/SolverUtil.h"
#include "engine/physics/World.h"

namespace eng::phys {

// Pushes only transforms whose pose stamp differs from the recorded one. Bodies come first, then
// the loose colliders, which keep stamps of their own.
void World::SyncTransforms() {
    for (BodyRecord& rec : _bodies) {
        Transform& t = *rec.transform;
        std::uint64_t ps = t.PoseStamp();
        if (ps == rec.poseStamp) continue;
        bool scaled = t.ScaleStamp() != rec.scaleStamp;
        rec.poseStamp = ps;
        rec.scaleStamp = t.ScaleStamp();
        b2Vec2 p = ToB2(t.Position().XY());
        float a = NearestAngle(rec.b2->GetAngle(), ZAngleRad(t));
        // A new stamp need not mean a new 2D pose, since a change of depth or scale raises it as
        // well. The comparison avoids waking a resting body for nothing.
        if (p != rec.lastPosition || a != rec.lastAngle) {
            rec.b2->SetTransform(p, a);
            if (rec.b2->GetType() != b2_staticBody) rec.b2->SetAwake(true);
            rec.lastPosition = p;
            rec.lastAngle = a;
        }
        if (scaled) {
            Body* body = rec.body;
            for (Collider* c : body->_colliders)
                if (&c->GetEntity() == &body->GetEntity()) MarkShapeDirty(*c);
            for (Joint* j : _joints)
                if (j->_builtOwn == body || j->_builtConnected == body) MarkJointDirty(*j);
        }
    }
    for (Collider* c : _loose) {
        ColliderRecord& r = Rec(*c);
        Transform& t = c->GetTransform();
        std::uint64_t ps = t.PoseStamp();
        if (ps == r.poseStamp) continue;
        bool scaled = t.ScaleStamp() != r.scaleStamp;
        r.poseStamp = ps;
        r.scaleStamp = t.ScaleStamp();
        if (scaled) {
            MarkAttachDirty(*c);  // re-parenting raises the scale stamp too
            MarkShapeDirty(*c);
        }
        if (r.ownsB2Body) {
            b2Vec2 p = ToB2(t.Position().XY());
            float a = NearestAngle(r.solverBody->GetAngle(), ZAngleRad(t));
            if (p != r.solverBody->GetPosition() || a != r.solverBody->GetAngle()) {
                r.solverBody->SetTransform(p, a);
                // Moving a static body does not wake what rests on it, so sleeping bodies would
                // otherwise hang where it used to be.
                WakeTouching(*c);
            }
        } else if (r.body) {
            Transform& bt = r.body->GetTransform();
            float ba = ZAngleRad(bt);
            Vec2 rel = Rotate(t.Position().XY() - bt.Position().XY(), -ba * Rad2Deg);
            float relAngle = ZAngleRad(t) - ba;
            // A collider carried along by its body keeps its relative frame except for rounding.
            // The tolerance, about 0.000001 units as the value compared is a squared length,
            // spares it a rebuild on each move.
            if ((rel - r.relPosition).LengthSquared() > 1e-12f || std::fabs(relAngle - r.relAngle) > 1e-6f) {
                r.relPosition = rel;
                r.relAngle = relAngle;
                MarkShapeDirty(*c);
            }
        }
    }
}

// Order matters: attaching decides the solver body, the pieces are built on it, mass is derived
// from the pieces, and joints need the finished bodies. During the solver's step it does nothing,
// because the solver must not be changed then.
void World::Sync() {
    if (_stepping) return;
    if (Transform::LatestStamp() != _syncedStamp) SyncTransforms();
    // Indexed, so that entries added during the loop are handled as well.
    for (std::size_t k = 0; k < _dirty.size(); ++k) {
        auto [slot, gen] = _dirty[k];
        ColliderRecord& r = _slots[static_cast<std::size_t>(slot)];
        Collider* c = r.collider;
        // A slot freed and reused since has a higher generation: entry (4, 2) is skipped once slot
        // 4 is at generation 3.
        if (!c || r.gen != gen) continue;
        // Cleared before the work, so that a change marked while it runs is queued again.
        r.inDirtyList = false;
        if (r.attachDirty) {
            r.attachDirty = false;
            Attach(*c);
        }
        if (r.shapeDirty || r.recreate) {
            r.shapeDirty = false;
            BuildPieces(*c);
            ApplyPieces(*c);
        }
    }
    _dirty.clear();
    for (std::size_t k = 0; k < _massDirty.size(); ++k) ApplyMass(*_massDirty[k]);
    _massDirty.clear();
    if (_jointsDirty) {
        _jointsDirty = false;
        for (std::size_t k = 0; k < _joints.size(); ++k)
            if (_joints[k]->_dirty || !_joints[k]->_b2) BuildJoint(*_joints[k]);
    }
    _syncedStamp = Transform::LatestStamp();
}

void World::RebuildCandidates() {
    _candidates.clear();
    for (const ColliderRecord& r : _slots) {
        Collider* c = r.collider;
        if (!c) continue;
        bool full = r.body && r.body->bodyType == BodyType::Kinematic && r.body->useFullKinematicContacts;
        // The solver makes no contacts between two non-dynamic bodies, so only non-dynamic
        // triggers and fully kinematic bodies start a manual search.
        if ((c->isTrigger && IsNonDynamic(*c)) || full) _candidates.push_back(c);
    }
    _candidatesDirty = false;
}

void World::DetectManualPairs() {
    if (_candidatesDirty) RebuildCandidates();
    for (Collider* c : _candidates) {
        for (b2Fixture* f : Rec(*c).fixtures) {
            auto query = MakeQuery([&](b2Fixture* g) {
                Collider* o = ColliderOf(g);
                // Pairs with a dynamic side are left to the solver, so one touch is not counted by
                // both routes.
                if (!o || o == c || !IsNonDynamic(*o) || !ManualRule(*c, *o) || !PairAllowed(*c, *o))
                    return true;
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                                   g->GetBody()->GetTransform()))
                    return true;
                Pair& p = _pairs[GetOrCreatePair(*c, *o)];
                // Several pieces, or both colliders being candidates, can find the same pair in
                // one step; only the first find records it. The starting contact is captured only
                // while the enter has not been reported.
                if (p.manualStep != _step) {
                    if (!p.reported) CaptureManualBegin(p, f, g, c != p.a);
                    p.manualStep = _step;
                }
                return true;
            });
            _b2.QueryAABB(&query, f->GetAABB(0));
        }
    }
}

// Copies poses the solver changed to the transforms, keeping depth and tilt, which the solver does
// not know.
void World::WriteBack() {
    // Siblings share their parent's world rotation: computed once while no written transform has children.
    const Transform* cachedParent = nullptr;
    Quat parentRotation;
    for (BodyRecord& rec : _bodies) {
        b2Body* b = rec.b2;
        // Not only awake bodies: the step that puts a body to sleep still moves it.
        if (b->GetType() == b2_staticBody) continue;
        const b2Vec2& p = b->GetPosition();
        float a = b->GetAngle();
        if (p == rec.lastPosition && a == rec.lastAngle) continue;
        Transform& t = *rec.transform;
        if (t.PoseStamp() != rec.poseStamp)
            continue;  // moved along with a parent: pushed before the next step
        const Transform* parent = t.Parent();
        if (parent && parent != cachedParent) {
            parentRotation = parent->Rotation();
            cachedParent = parent;
        }
        Vec3 wp = t.Position();
        Quat wr = parent ? parentRotation * t.LocalRotation() : t.LocalRotation();
        if (a != rec.lastAngle) {
            // Turn about the object's own z by the solver's change of angle: tilt about x and y stays.
            float h = (a - rec.lastAngle) * 0.5f;
            // A quaternion holds half the angle: a turn of 0.2 radians gives h = 0.1 and about (0,
            // 0, 0.0998, 0.995).
            wr = wr * Quat{0, 0, std::sin(h), std::cos(h)};
        }
        t.SetWorldPoseSilently({p.x, p.y, wp.z}, wr, parent ? parentRotation : Quat::Identity());
        if (!t.Children().empty()) cachedParent = nullptr;  // a parent's pose may have changed
        // Serves both directions: the next WriteBack sees solver motion against it, and
        // SyncTransforms sees a moved transform.
        rec.lastPosition = p;
        rec.lastAngle = a;
    }
}

void World::CollectEvents() {
    // Receivers are looked up again only when components or hooks have changed somewhere, not on
    // each step.
    if (Entity::LatestComponentsStamp() != _receiversStamp || Component::DefaultHooksStamp() != _hooksStamp) {
        _receiversStamp = Entity::LatestComponentsStamp();
        _hooksStamp = Component::DefaultHooksStamp();
        for (auto& s : _slots)
            if (s.collider) RefreshReceivers(*s.collider);
        for (Pair& p : _pairs)
            if (p.alive) p.receivers = Rec(*p.a).hasReceivers || Rec(*p.b).hasReceivers;
    }
    // Compares whether each pair touches now with what was reported: new touches give an enter,
    // lasting ones a stay, ended ones an exit and a freed pair. A pair that ends before being
    // reported leaves no event.
    for (std::uint32_t i = 0; i < _pairs.size(); ++i) {
        Pair& p = _pairs[i];
        if (!p.alive) continue;
        bool touching = p.solverContacts > 0 || p.manualStep == _step;
        if (touching) {
            if (!p.reported) {
                p.reported = true;
                if (p.receivers)
                    _events.push_back({Event::Type::Enter, p.trigger, i, p.gen, {}, {}});
                else
                    p.delivered = true;
            } else if (p.delivered && WantsStay(p)) {
                _events.push_back({Event::Type::Stay, p.trigger, i, p.gen, {}, {}});
            }
        } else {
            // The exit is built before FreePair, while the pair's data is still there.
            if (p.reported && p.delivered && p.receivers) EmitExit(p, _events);
            FreePair(i);
        }
    }
}

void World::Simulate(float dt) {
    if (_stepping || _dispatching) {
        Log::Error("Physics2D.Simulate called from inside a physics callback; ignored");
        return;
    }
    // An invalid or negative time becomes 0. The step still runs, which updates contacts and
    // events without moving anything.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    Sync();
    // From here on, manual touches of the previous step no longer count as current.
    ++_step;
    _savedVelocities.clear();
    // With a time of 0 no velocity could reach the target, so the moves stay queued for a later
    // step.
    if (dt > 0 && !_moves.empty()) {
        for (Body* body : _moves) {
            b2Body* b = body->_b2;
            body->_inMoveList = false;
            if (!b) continue;
            _savedVelocities.push_back({body, b->GetLinearVelocity(), b->GetAngularVelocity()});
            if (body->_movePosition)
                b->SetLinearVelocity(ToB2((*body->_movePosition - FromB2(b->GetPosition())) / dt));
            if (body->_moveRotation) {
                float target = NearestAngle(b->GetAngle(), *body->_moveRotation * Deg2Rad);
                b->SetAngularVelocity((target - b->GetAngle()) / dt);
            }
            b->SetAwake(true);
            body->_movePosition.reset();
            body->_moveRotation.reset();
        }
        _moves.clear();
    }
    _stepping = true;
    _b2.Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
    _stepping = false;
    for (const auto& s : _savedVelocities) {
        // Restores what the body had before the move, so it does not fly on at the borrowed speed.
        // Velocity changes during the step are dropped for these bodies.
        s.body->_b2->SetLinearVelocity(s.v);
        s.body->_b2->SetAngularVelocity(s.w);
    }
    _savedVelocities.clear();
    // The search needs the poses after the step and must precede CollectEvents, which would
    // otherwise end each manual pair. Poses are written back before Dispatch so that callbacks
    // read the new ones.
    DetectManualPairs();
    WriteBack();
    CollectEvents();
    Dispatch();
}

}  // namespace eng::phys
