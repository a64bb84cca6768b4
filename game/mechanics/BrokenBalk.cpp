/*
 * Wears a beam down hit by hit and then breaks it. Contacts subtract points from
 * maxCollisionCount, which is both the starting value and the running remainder; while some is
 * left the beam shakes, otherwise it breaks. A blast skips the count. Once _isDestroyed is set,
 * both entry points do nothing.
 */
#include "game/mechanics/BrokenBalk.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/TransformTweens.h"
#include "game/mechanics/BrokenBalkTrigger.h"
#include "game/services/SoundsManager.h"

namespace game {

void BrokenBalk::OnCreate() {
    _audioSource = GetComponent<eng::audio::AudioSource>();
    if (_audioSource) _audioSource->volume = 0.3f;
}

void BrokenBalk::OnContactEnter(const eng::phys::Collision& collision) {
    if (_isDestroyed) return;
    auto* trigger = collision.GetOtherEntity().GetComponentInParent<BrokenBalkTrigger>();
    if (!trigger) return;
    const int points = trigger->GetPointsOnBalkHit();
    maxCollisionCount -= points;
    if (maxCollisionCount <= 0)
        Break();
    else
        Shake(points);
}

void BrokenBalk::OnBombExplosion(eng::Vec2) {
    if (!_isDestroyed) Break();
}

void BrokenBalk::Shake(int points) {
    // Called with at least 1 point left, so the division below is sound. Of 10 points, a hit of 2
    // leaves 8 and gives strength 2 / 8 * 2 = 0.5; a hit of 8 leaves 2, is clamped to 2 and gives
    // the maximum, 2.
    const float f = static_cast<float>(std::clamp(points, 1, std::max(1, maxCollisionCount)));
    // A hit during a shake has already cost its points; only the effect is skipped.
    if (_affectSequence.IsActive()) return;
    if (particleSystem) particleSystem->Play();
    const float strength = f / static_cast<float>(maxCollisionCount) * 2.f;
    const eng::Vec3 shake{strength, strength, strength};
    _affectSequence = eng::tw::NewSequence();
    _affectSequence.Append(eng::tw::ShakePosition(GetTransform(), 0.3f, shake, 10, 90.f, false, true));
    for (const auto& part : brokenBalkParts)
        if (part) _affectSequence.Insert(0, eng::tw::ShakePosition(part->GetTransform(), 0.3f, shake, 10, 90.f, false, true));
    _affectSequence.SetLink(GetEntity()).OnComplete([this] { _affectSequence = {}; });
    if (_audioSource && SoundsManager::IsSound() && !_audioSource->IsPlaying()) _audioSource->Play();
}

void BrokenBalk::Break() {
    _isDestroyed = true;
    if (particleSystem) {
        if (!particleSystem->bursts.empty()) particleSystem->bursts.front().count = 5;
        particleSystem->Play();
    }
    // The shake moves the same parts, so it has to end before physics takes them over.
    if (_affectSequence.IsActive()) _affectSequence.Kill(true);
    if (balkCollider) balkCollider->SetEnabled(false);
    auto& rng = eng::Rng::Global();
    for (const auto& ref : brokenBalkParts) {
        eng::phys::Body* part = ref.Get();
        if (!part) continue;
        part->SetBodyType(eng::phys::BodyType::Dynamic);
        // b is at least 1, so every piece gets an impulse of 1.5 or more along positive y; a = -2,
        // b = 2 gives (-3, 3).
        const float a = static_cast<float>(rng.Range(-3, 3)), b = static_cast<float>(rng.Range(1, 3));
        part->AddForce({1.5f * a, 1.5f * b}, eng::phys::ForceMode::Impulse);
        part->AddTorque(static_cast<float>(rng.Range(-2, 2)), eng::phys::ForceMode::Impulse);
        eng::Entity* piece = &part->GetEntity();
        // The callback holds a raw pointer to the piece, so the tween is linked to that piece and
        // not to the beam.
        eng::tw::Scale(piece->GetTransform(), 0.f, 1.f)
            .SetEase(eng::tw::Ease::InSine)
            .SetLink(*piece)
            .OnComplete([piece] { piece->GetScene().Destroy(*piece); });
    }
    if (SoundsManager::IsSound() && _audioSource) {
        _audioSource->Stop();
        if (brokenAudioClip) _audioSource->PlayOneShot(brokenAudioClip.Get());
    }
    // Only this component is switched off; the beam's object and its audio source remain for the
    // break sound.
    SetEnabled(false);
}

}  // namespace game
