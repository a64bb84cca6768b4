#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/session/PlayContext.h"

namespace eng::gfx {
class ParticleEffect;
}
namespace eng::phys {
class Collider;
}

namespace game {

class SoundsManager;

// A spinning saw. While its chunk's balls fall it pops balls that touch it and cuts drawn lines it
// presses on, with sparks at the first contact point; otherwise it only spins.
class Saw : public eng::Component, public PlayContextUser {
public:
    static constexpr int BorderLayer = 12;
    static constexpr float SpeedMultiplier = 100.f;
    static constexpr int MaxCutContacts = 10;

    float rotationSpeed = 3;

    template <class B>
    static void Describe(B& b) {
        b.Field("rotationSpeed", &Saw::rotationSpeed);
    }

    bool IsPhysicsActivated() const { return _isPhysicsActivated; }

    void OnCreate() override;
    void Start() override;
    void OnContactEnter(const eng::phys::Collision& collision) override;
    void OnContactStay(const eng::phys::Collision& collision) override;
    void OnContactExit(const eng::phys::Collision& collision) override;

private:
    eng::Routine Spin();
    void Cut(const eng::phys::Collision& collision);

    eng::Transform* _sawObjectTransform = nullptr;
    eng::gfx::ParticleEffect* _particleSystem = nullptr;
    eng::phys::Collider* _collider = nullptr;
    eng::Ref<SoundsManager> _soundsManager;
    eng::Subscription _onActivate, _onDeactivate;
    bool _isPhysicsActivated = false;
};

}  // namespace game
