/*
 * Hands whatever enters the hole's trigger to its BlackHoleTrigger, along with the hole's position
 * and suction speed, and plays a quiet sound. Entities already pending destruction, or with no
 * such trigger on them or their parents, are ignored.
 */
#include "game/mechanics/BlackHole.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Collider.h"
#include "engine/routines/Routine.h"
#include "game/mechanics/BlackHoleTrigger.h"
#include "game/services/SoundsManager.h"

namespace game {

namespace {
eng::Routine AllowSoundAfter(float delay, bool* canPlay) {
    co_await eng::wait::Seconds(delay);
    *canPlay = true;
}
}  // namespace

void BlackHole::OnCreate() {
    // Cached once: a hole moved after creation would still pull towards this point.
    _position = GetTransform().Position();
    _audioSource = GetComponent<eng::audio::AudioSource>();
}

void BlackHole::OnTriggerEnter(eng::phys::Collider& other) {
    eng::Entity& object = other.GetEntity();
    if (object.PendingDestroy()) return;
    auto* trigger = object.GetComponentInParent<BlackHoleTrigger>();
    if (!trigger) return;
    trigger->SetBlackHoleTrigger(_position, suctionSpeed);
    // A silent source may always play; a busy one restarts only after the 0.15 to 0.25 second gap,
    // so a burst of entries doesn't stutter.
    if (_audioSource && SoundsManager::IsSound() && (!_audioSource->IsPlaying() || _canPlay)) {
        auto& rng = eng::Rng::Global();
        _audioSource->pitch = rng.Range(0.5f, 1.f);
        _audioSource->volume = 0.1f;
        _audioSource->Play();
        StartRoutine(AllowSoundAfter(rng.Range(0.15f, 0.25f), &_canPlay));
        _canPlay = false;
    }
}

}  // namespace game
