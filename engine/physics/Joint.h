#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsComponent.h"

class b2Joint;
class b2Body;
class b2World;

namespace eng::phys {

class Body;

// Joins the body on this entity to a connected body (or to the world when there is none).
// Anchors are in the scaled local units of their body; without a connected body the connected anchor is
// a world point. With automatic configuration the connected anchor is computed from the current poses
// each time the joint is (re)built. Changes apply before the next step.
class Joint : public PhysicsComponent {
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("connectedBody", &Joint::connectedBody);
        b.Field("anchor", &Joint::anchor);
        b.Field("connectedAnchor", &Joint::connectedAnchor);
        b.Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor);
        b.Field("enableCollision", &Joint::enableCollision);
    }

    Body* ConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(Body* body);
    Vec2 Anchor() const { return anchor; }
    void SetAnchor(Vec2 value);
    Vec2 ConnectedAnchor() const { return connectedAnchor; }
    void SetConnectedAnchor(Vec2 value);
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value);
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool value);

    // The body on this entity.
    Body* GetBody() const;
    Vec2 WorldAnchor() const;
    Vec2 WorldConnectedAnchor() const;
    bool IsBuilt() const { return _b2 != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyRequested() override;

protected:
    struct Frame {
        b2World* world;
        b2Body* bodyA;  // connected body or the world's ground
        b2Body* bodyB;  // own body
        float anchorA[2];
        float anchorB[2];
        float worldAnchorA[2];
        float worldAnchorB[2];
        float referenceAngle;
    };
    virtual b2Joint* Build(const Frame& frame) = 0;
    // Where the automatic connected anchor goes on a connected body: under the own anchor (hinge, fixed)
    // or at the body's origin (distance: otherwise the automatic distance would always be zero).
    virtual bool AutoAnchorAtConnectedOrigin() const { return false; }
    // After a rebuild from outside (limits, distances).
    void MarkDirty();
    b2Joint* _b2 = nullptr;

private:
    friend class World;
    Ref<Body> connectedBody;
    Vec2 anchor;
    Vec2 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    int _index = -1;
    bool _dirty = false;
    bool _hasReference = false;
    float _referenceAngle = 0;
    Body* _builtOwn = nullptr;
    Body* _builtConnected = nullptr;
};

}  // namespace eng::phys
