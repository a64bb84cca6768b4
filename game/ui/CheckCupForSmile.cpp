/*
 * Swaps a sprite by the distance between this entity and the finish cup: Start finds both and puts
 * on the idle face, and Update measures the distance and feeds it to Next and SetState.
 */
#include "game/ui/CheckCupForSmile.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace game {


// Anger needs an earlier smile: at distance 20 Idle stays Idle, while Happy turns Angry and stays
// so until the distance drops below 15 again.
CheckCupForSmile::State CheckCupForSmile::Next(State state, float d) {
    if (d < HappyDistance) return State::Happy;
    if (d > HappyDistance && state == State::Happy) return State::Angry;
    return state == State::Angry ? State::Angry : State::Idle;
}

void CheckCupForSmile::Start() {
    _cupTransform.Reset(GetScene().Find(CupName));
    _spriteRenderer.Reset(GetEntity().GetComponent<eng::gfx::SpriteRenderer>());
    _state = State::Happy;  // differs, so the idle face is put on
    SetState(State::Idle);
}

void CheckCupForSmile::Update(float) {
    const eng::Entity* cup = _cupTransform.Get();
    if (!cup) return;
    const float d = (cup->GetTransform().Position() - GetTransform().Position()).Length();
    SetState(Next(_state, d));
}

void CheckCupForSmile::SetState(State state) {
    if (state == _state) return;
    _state = state;
    eng::gfx::SpriteRenderer* r = _spriteRenderer.Get();
    if (!r) return;
    const eng::Ref<eng::ui::Sprite>& sprite =
        state == State::Happy ? spriteHappy : state == State::Angry ? spriteAngry : spriteIdle;
    if (sprite) r->sprite = sprite;
}

}  // namespace game
