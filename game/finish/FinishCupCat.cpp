/*
 * Damps the gaze by mood: once the happy weight passes 50, that is above half full, the limits
 * given to FinishLook fall from 100 and 100 to 20 and 50.
 */
#include "game/finish/FinishCupCat.h"

#include "game/finish/FinishLook.h"

namespace game {

void FinishCupCat::LookOnBalls(eng::Vec2 direction) {
    const bool happy = GetFaceWeight(HappyIndex) > 50.f;
    const FinishLook look = FinishLook::Eval(direction, happy ? 20.f : 100.f, happy ? 50.f : 100.f);
    SetFaceWeight(EyeToLeftIndex, look.left);
    SetFaceWeight(EyeToRightIndex, look.right);
    SetFaceWeight(EyeVerticalIndex, look.vertical);
}

}  // namespace game
