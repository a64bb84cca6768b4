#include "game/finish/FinishTrigger.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/BallsManager.h"
#include "game/core/GameManager.h"
#include "game/core/SessionData.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::FinishTrigger, "FinishTrigger");

void FinishTrigger::Init(SessionData& sessionData) {
    _initialized = true;
    _ballsToWinAmount = sessionData.GetBallsToWinAmount();
    Track(sessionData.OnBallsToWinAmountChanged.Subscribe([this](int amount) { _ballsToWinAmount = amount; }));
}

void FinishTrigger::OnTriggerEnter(eng::phys::Collider& other) {
    if (!_initialized) return;
    eng::Entity& object = other.GetEntity();
    if (!BallLayersUtil::HasBallLayer(object) || object.PendingDestroy()) return;
    GameManager* manager = GameManager::Instance();
    BallsManager* balls = manager ? manager->GetBallsManager() : nullptr;
    if (!balls || !object.GetComponent<SmallBall>()) return;
    ++_collectedBalls;
    balls->DestroyBall(object);
}

}  // namespace game
