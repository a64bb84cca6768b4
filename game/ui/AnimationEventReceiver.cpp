/*
 * Maps an animation event's index to a reaction, switching its target before listeners are told.
 */
#include "game/ui/AnimationEventReceiver.h"

#include "engine/core/Entity.h"

namespace game {

void AnimationEventReceiver::TriggerAnimationEvent(int index) {
    if (index < 0 || index >= static_cast<int>(OnTriggered.size())) return;
    if (eng::Entity* target = OnTriggered[static_cast<std::size_t>(index)].target.Get())
        target->SetActive(OnTriggered[static_cast<std::size_t>(index)].active);
    // Raised even when the reaction has no target, so an entry can serve listeners alone.
    Triggered.Invoke(index);
}

}  // namespace game
