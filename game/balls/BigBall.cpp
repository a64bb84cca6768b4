#include "game/balls/BigBall.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/balls/BallsManager.h"
#include "game/core/GameManager.h"
#include "game/core/LassoChunk.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::BigBall, "BigBall");

void BigBall::Start() {
    if (auto* chunk = GetEntity().GetComponentInParent<LassoChunk>()) chunk->RegisterBigBall(*this);
}

void BigBall::Explode() {
    if (_exploded) return;
    _exploded = true;
    GameManager* manager = GameManager::Instance();
    if (BallsManager* balls = manager ? manager->GetBallsManager() : nullptr)
        balls->CreateBallsOnBigBallExplosion(GetEntity().Parent(), GetTransform().Position(), SmallBallsCapacity);
    GetScene().Destroy(GetEntity());
}

}  // namespace game
