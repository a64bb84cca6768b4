#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::phys {
class Body;
class CircleCollider;
class HingeJoint;
}  // namespace eng::phys

namespace game {

// A pin in a border chunk that line ends snap to; a line then hangs from it on its hinge, or is held
// between two of them.
class Anchor : public eng::Component {
public:
    enum class State { Free = 0, UsedInDraw = 1, Used = 2 };

    static constexpr float FreeColliderRadius = 0.5f;
    static constexpr float UsedColliderRadius = 0.2f;
    static constexpr float AnchorZ = 1.8f;

    eng::Ref<eng::phys::Body> rb;
    eng::Ref<eng::phys::HingeJoint> joint;
    eng::Ref<eng::phys::CircleCollider> circleCollider;

    template <class B>
    static void Describe(B& b) {
        b.Field("rb", &Anchor::rb).Field("joint", &Anchor::joint).Field("circleCollider", &Anchor::circleCollider);
    }

    void OnCreate() override;

    void SetUsedInDraw();
    void SetFree();
    void SetUsedWithoutJoint();
    // Hangs the body on the hinge.
    void SetupJoint(eng::phys::Body& body);
    void ReduceCollider();
    State GetState() const { return _state; }
    State CurrentState() const { return _state; }

private:
    void SetColliderRadius(float radius);

    State _state = State::Free;
};

}  // namespace game
