/*
 * Reacts once to a contact by a ball or by a body under a PressButtonTrigger: listeners are told
 * first, then sound, material and movement follow.
 */
#include "game/mechanics/PressButtonObsolete.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/RenderAssets.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collision.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/balls/BallLayersUtil.h"
#include "game/mechanics/PressButtonTrigger.h"
#include "game/services/SoundsManager.h"

namespace game {

void PressButtonObsolete::OnContactEnter(const eng::phys::Collision& collision) {
    if (_pressed) return;
    eng::Entity& other = collision.GetOtherEntity();
    if (!BallLayersUtil::HasBallLayer(other) && !other.GetComponentInParent<PressButtonTrigger>()) return;
    // Latched before the event, so a listener that causes another contact cannot fire it twice.
    _pressed = true;
    OnButtonPressed.Invoke();
    if (auto* audio = GetComponent<eng::audio::AudioSource>(); audio && SoundsManager::IsSound()) audio->Play();
    if (buttonRenderer && usedMat) buttonRenderer->SetSharedMaterial(usedMat);
    // Moves this component's own transform, so whatever hangs below it sinks along.
    eng::tw::LocalMoveY(GetTransform(), -1.f, 0.2f).SetLink(GetEntity());
    SetEnabled(false);
}

}  // namespace game
