#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/mechanics/BombInteractable.h"

namespace eng::audio {
class AudioSource;
}
namespace eng::gfx {
class ParticleEffect;
}
namespace eng::phys {
class Body;
class Collider;
}  // namespace eng::phys

namespace game {

// A breakable beam: every hit by a BrokenBalkTrigger takes its points off and shakes the beam; at zero, or
// from any blast, it breaks into pieces that fly off and vanish.
class BrokenBalk : public eng::Component, public BombInteractable {
public:
    int maxCollisionCount = 10;
    std::vector<eng::Ref<eng::phys::Body>> brokenBalkParts;
    eng::Ref<eng::phys::Collider> balkCollider;
    eng::Ref<eng::gfx::ParticleEffect> particleSystem;
    eng::Ref<eng::audio::AudioClip> brokenAudioClip;

    template <class B>
    static void Describe(B& b) {
        b.Field("maxCollisionCount", &BrokenBalk::maxCollisionCount)
            .Field("brokenBalkParts", &BrokenBalk::brokenBalkParts)
            .Field("balkCollider", &BrokenBalk::balkCollider)
            .Field("particleSystem", &BrokenBalk::particleSystem)
            .Field("brokenAudioClip", &BrokenBalk::brokenAudioClip);
    }

    bool IsDestroyed() const { return _isDestroyed; }
    bool IsShaking() const { return _affectSequence.IsActive(); }
    int GetPointsLeft() const { return maxCollisionCount; }

    void OnBombExplosion(eng::Vec2 bombPosition) override;
    void OnCreate() override;
    void OnContactEnter(const eng::phys::Collision& collision) override;

private:
    void Shake(int points);
    void Break();

    eng::audio::AudioSource* _audioSource = nullptr;
    eng::tw::Sequence _affectSequence;
    bool _isDestroyed = false;
};

}  // namespace game
