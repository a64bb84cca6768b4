/*
 * Keeps one endless back-and-forth scale tween, built in Start around the scale found there, and
 * resumes or pauses it on request.
 */
#include "game/balls/PupmScale.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void PupmScale::Start() {
    ease = eng::tw::Ease::InOutBounce;
    _scale = GetTransform().LocalScale();
    pump = eng::tw::Scale(GetTransform(), _scale * PumpFactor, PumpDuration);
    pump.SetEase(ease).SetLoops(-1, eng::tw::LoopType::Yoyo).SetLink(GetEntity());
}

void PupmScale::OnDestroy() { pump.Kill(); }

void PupmScale::StartPump() { pump.Play(); }

void PupmScale::StopPump() {
    pump.Pause();
    // Pausing can stop mid-pulse, so the starting scale is put back.
    GetTransform().SetLocalScale(_scale);
}

}  // namespace game
