/*
 * Slides the object sideways for 0.3 and destroys it when the tween completes; the state check
 * lets only the first Remove call through.
 */
#include "game/mechanics/Pin.h"

#include "engine/render/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderAssets.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void Pin::Remove() {
    if (_state != State::Disabled) return;
    _state = State::Removed;
    // Overwrites any value loaded into this field; isMoveToRight alone picks the sign.
    moveToPosition = isMoveToRight ? 30.f : -30.f;
    eng::Entity* self = &GetEntity();
    eng::tw::LocalMoveX(GetTransform(), GetTransform().Position().x + moveToPosition, 0.3f)
        .SetLink(*self)
        .OnComplete([self] { self->GetScene().Destroy(*self); });
}

}  // namespace game
