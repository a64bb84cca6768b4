/*
 * Puts a debug face on one big ball and changes its sprite as the ball raises events. The stored
 * switch is read at start or flipped by SetSmile, and both routes end in ApplySmile, which finds
 * the ball through the game manager's level.
 */
#include "game/ui/ChangerBallOnSmile.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/BigBall.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/level/ChunkedLevel.h"
#include "game/level/LassoChunk.h"

namespace game {


namespace {
BigBall* FirstBigBall() {
    GameManager* manager = GameManager::Instance();
    ChunkedLevel* level = manager ? manager->GetLevelInfo() : nullptr;
    LassoChunk* lasso = level ? level->GetLassoChunk() : nullptr;
    if (!lasso) return nullptr;
    // Skips empty references, so the result is the first ball that still exists.
    for (const auto& ball : lasso->GetBigBalls())
        if (ball) return ball.Get();
    return nullptr;
}
}  // namespace

void ChangerBallOnSmile::Start() {
    _isSmile = GameData::Inst().GetPrefsStore().GetInt(KeySmile, 0) == 1;
    // Applied after a short wait rather than at once, because ApplySmile gives up without retrying
    // if no ball is found.
    if (_isSmile) StartRoutine(ApplyLater());
}

eng::Routine ChangerBallOnSmile::ApplyLater() {
    co_await eng::wait::Seconds(ApplyDelay);
    ApplySmile();
}

void ChangerBallOnSmile::SetSmile() {
    _isSmile = !_isSmile;
    GameData::Inst().GetPrefsStore().SetInt(KeySmile, _isSmile ? 1 : 0);
    if (_isSmile) ApplySmile();
}

void ChangerBallOnSmile::ApplySmile() {
    BigBall* ball = FirstBigBall();
    // An existing face renderer blocks a second call, which would otherwise stack another face on
    // the ball.
    if (!ball || _smileRenderer || !smileTemplate) return;
    // Removes the ball's own mesh so that the face replaces its look.
    if (auto* mesh = ball->meshRenderer.Get()) mesh->SetSharedMesh(nullptr);
    eng::Entity& face = GetScene().Instantiate(*smileTemplate, &ball->GetEntity());
    face.GetTransform().SetLocalPosition({0, 0, -0.6f});  // in front of the ball
    _smileRenderer.Reset(face.GetComponentInChildren<eng::gfx::SpriteRenderer>(true));
    // The subscriptions are kept in members because their handlers use this object.
    _inside = ball->OnInsideLassoEvent.Subscribe([this] { Show(happySmileSprite); });
    _final = ball->OnFinalEvent.Subscribe([this] { Show(finalSmileSprite); });
    _failure = ball->OnFailureStateEvent.Subscribe([this] { Show(angrySmileSprite); });
}

void ChangerBallOnSmile::Show(const eng::Ref<eng::ui::Sprite>& sprite) {
    // An unassigned sprite leaves the current expression in place.
    if (auto* r = _smileRenderer.Get(); r && sprite) r->sprite = sprite;
}

}  // namespace game
