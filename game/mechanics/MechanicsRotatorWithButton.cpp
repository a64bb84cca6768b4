/*
 * Adds a moving cap to the rotator: a release pushes it along local z and back, and locking moves
 * it to z 1.6 and recolours it. The cap has its own sequence, so its dip does not block taps the
 * way the turn does.
 */
#include "game/mechanics/MechanicsRotatorWithButton.h"

#include "engine/core/Entity.h"
#include "engine/render/Material.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void MechanicsRotatorWithButton::OnColliderPointerUp(bool stillOver) {
    if (button && stillOver && _canRotate) {
        eng::Transform& cap = button->GetTransform();
        _capTween.Kill();
        _capTween = eng::tw::NewSequence();
        _capTween.Append(eng::tw::LocalMoveZ(cap, 1.6f, 0.1f)).Append(eng::tw::LocalMoveZ(cap, -1.f, 0.1f));
        _capTween.SetLink(GetEntity());
    }
    MechanicsRotator::OnColliderPointerUp(stillOver);
}

void MechanicsRotatorWithButton::Lock() {
    if (!button) return;
    // The dip must end first, since it drives the same local z.
    _capTween.Kill();
    _seq = eng::tw::NewSequence();
    _seq.Append(eng::tw::LocalMoveZ(button->GetTransform(), 1.6f, 0.25f));
    _seq.SetLink(GetEntity());
    _seq.OnComplete([this] { _seq = {}; });
    if (button->MaterialCount() > 0) button->GetMaterial().SetMainColor(disActiveColor);
}

}  // namespace game
