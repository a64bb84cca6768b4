/*
 * Declares a pin's states, sizes and references. Drawing code reads the state to decide whether a
 * line may snap here, and the setters move the pin between free, held by a line in progress, and
 * used.
 */
#pragma once
#include <memory>

#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// A fixed pin in a border chunk that line ends snap to and hang from.
class Anchor : public eng::Component {
public:
    // BorderDrawLogic snaps only to a Free pin; both other states turn a line away.
    enum class State { Free = 0, UsedInDraw = 1, Used = 2 };
    // Two and a half times the used radius, so a free pin is found from further off.
    static constexpr float FreeColliderRadius = 0.5f;
    static constexpr float UsedColliderRadius = 0.2f;
    // Local z that OnCreate gives to each pin.
    static constexpr float AnchorZ = 1.8f;

    eng::Ref<eng::phys::Body> rb;
    eng::Ref<eng::phys::HingeJoint> joint;
    eng::Ref<eng::phys::CircleCollider> circleCollider;
    eng::Ref<eng::gfx::MeshRenderer> meshRenderer;
    // Goes to slot 0 in both SetFree and SetUsedInDraw; only slot 1 differs between them.
    std::shared_ptr<eng::gfx::Material> freeMaterial;
    std::shared_ptr<eng::gfx::Material> usedMaterial;

    template <class B>
    static void Describe(B& b) {
        b.Field("rb", &Anchor::rb)
            .Field("joint", &Anchor::joint)
            .Field("circleCollider", &Anchor::circleCollider)
            .Field("meshRenderer", &Anchor::meshRenderer)
            .Field("freeMaterial", &Anchor::freeMaterial)
            .Field("usedMaterial", &Anchor::usedMaterial);
    }

    void SetUsedInDraw();
    void SetFree();
    void SetUsedWithoutJoint();
    void SetupJoint(eng::phys::Body& body);
    // Shrinks the collider without touching the state.
    void ReduceCollider();
    State GetState() const { return _state; }
    State CurrentState() const { return _state; }

    void OnCreate() override;

private:
    void SetMaterials(const std::shared_ptr<eng::gfx::Material>& first, const std::shared_ptr<eng::gfx::Material>& second);
    State _state = State::Free;
};

}  // namespace game

// The names follow the order of the enumerators, whose values run from 0 without gaps, so a new
// state needs its name at the same place.
LASSODROP_ENUM_NAMES(game::Anchor::State, "Free", "UsedInDraw", "Used");
