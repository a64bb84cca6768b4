/*
 * Builds the short scale tweens of the gate labels, limits how often a haptic fires, and moves
 * labels towards the camera. The label functions keep no state: the caller passes in its previous
 * tween and stores the returned one. The haptic clock is static and so shared by all callers.
 */
#include "game/mechanics/MathObjectsUtil.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/services/HapticService.h"

namespace game {

float MathObjectsUtil::_lastVibratedTime = 0;

// Pulses from 1 to 1.25 and back.
eng::tw::Tween MathObjectsUtil::RestartLabelScale(const eng::tw::Tween& previous, eng::Transform& label) {
    return RestartLabelScale(previous, label, 1.f, ScaleTarget);
}

// The target follows the start: a label at scale 2 peaks at 2.5.
eng::tw::Tween MathObjectsUtil::RestartLabelScale(const eng::tw::Tween& previous, eng::Transform& label,
                                                  float startScale) {
    return RestartLabelScale(previous, label, startScale, startScale * ScaleTarget);
}

eng::tw::Tween MathObjectsUtil::RestartLabelScale(const eng::tw::Tween& previous, eng::Transform& label,
                                                  float startScale, float targetScale) {
    // A pulse still playing is handed back untouched, so rapid calls do not make the label jump
    // back to its start scale.
    if (previous.IsValid() && previous.IsActive() && previous.IsPlaying()) return previous;
    label.SetLocalScale({startScale, startScale, startScale});
    eng::tw::Sequence pulse = eng::tw::NewSequence();
    pulse.Append(eng::tw::Scale(label, eng::Vec3{targetScale, targetScale, 1}, 0.06f))
        .Append(eng::tw::Scale(label, startScale, 0.06f))
        .SetLink(label.GetEntity());
    return pulse;
}

eng::tw::Tween MathObjectsUtil::HideLabel(eng::tw::Tween previous, eng::Transform& label) {
    // The old tween must stop first, or both would write the label's scale.
    if (previous.IsValid() && previous.IsActive() && previous.IsPlaying()) previous.Kill();
    return eng::tw::Scale(label, 0.f, 0.2f).SetEase(eng::tw::Ease::InSine).SetLink(label.GetEntity());
}

// With the last pulse at 10.0 s, a call at 10.2 is dropped and one at 10.25 passes.
void MathObjectsUtil::Vibrate(HapticService* haptic) {
    const float now = eng::Time::GameTime();
    // A new run restarts the clock; the last vibration then lies in the future.
    if (now >= _lastVibratedTime && now - _lastVibratedTime < VibrateMinInterval) return;
    if (haptic) haptic->MakeLight();

    _lastVibratedTime = now;
}

void MathObjectsUtil::PlaceLabel(eng::Transform& label, eng::Vec3 panelPosition, eng::Vec3 cameraStartPosition,
                                 const eng::Transform* camera) {
    if (!camera) return;
    const eng::Vec3 cam = camera->Position();
    if (cam == cameraStartPosition) return;
    // Measured before the move, so the label keeps its current distance from the panel.
    const float d = (label.Position() - panelPosition).Length();
    label.SetPosition(panelPosition + (cam - panelPosition).Normalized() * d);
}

}  // namespace game
