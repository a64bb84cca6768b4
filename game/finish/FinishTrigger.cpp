/*
 * Swaps in the selected cup at start, then counts every ball that enters it until the target is
 * met and beyond. Init wires the session's target and the cup's trigger to this component, so
 * later work arrives through callbacks: a new target goes to RefreshBallsToWinAmount, an entering
 * collider to OnConsumeTriggerEnter. Both share _ballsToWinAmount and _collectedBalls, from which
 * the counter text and the fill are worked out. Update separately turns the cup's face towards the
 * balls in play.
 */
#include "game/finish/FinishTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/BallsManager.h"
#include "game/balls/GameUtils.h"
#include "game/balls/SmallBall.h"
#include "game/session/PlayContext.h"
#include "game/session/LevelFailure.h"
#include "game/services/HubkitApp.h"
#include "game/session/SessionData.h"
#include "game/finish/FinishCup.h"
#include "game/finish/FinishCupsManager.h"
#include "game/mechanics/Bomb.h"
#include "game/ui/StarManager.h"

namespace game {

void FinishTrigger::Init(PlayContext& context) {
    SetPlayContext(context);
    SessionData& sessionData = *context.GetSession();
    _sessionData = &sessionData;
    _initialized = true;
    _counterActive = true;
    Track(sessionData.OnBallsToWinAmountChanged.Subscribe([this](int amount) { RefreshBallsToWinAmount(amount); }));

    FinishCupsManager* cups = context.GetFinishCupsManager();
    FinishCup* placeholder = finishCup.Get();
    // The copy goes under the placeholder's parent, which is read before the placeholder is
    // destroyed. Without a template or a placeholder the current finishCup stays in use.
    if (FinishCup* cupTemplate = cups ? cups->ObtainFinishCupTemplate() : nullptr; cupTemplate && placeholder) {
        eng::Entity* parent = placeholder->GetEntity().Parent();
        eng::Entity& cup = GetScene().Instantiate(cupTemplate->GetEntity(), parent);
        GetScene().Destroy(placeholder->GetEntity());
        finishCup.Reset(cup.GetComponent<FinishCup>());
    }
    if (FinishCup* cup = finishCup.Get()) {
        cup->Init(context.GetSoundManager(), context.GetHapticService());
        cup->SetTriggerListener([this](eng::phys::Collider& c) { OnConsumeTriggerEnter(c); });
    }
    // The target has to be stored before the counter is drawn: with _ballsToWinAmount still 0,
    // UpdateCounterText would see nothing left and switch the counter off for good.
    RefreshBallsToWinAmount(sessionData.GetBallsToWinAmount());
    UpdateCounterText();
    UpdateCupFill();
}

void FinishTrigger::RefreshBallsToWinAmount(int amount) {
    _ballsToWinAmount = amount;
    if (FinishCup* cup = finishCup.Get()) cup->SetBallsToWinAmount(amount);
    PlayContext* manager = Context();
    if (StarManager* stars = manager ? manager->GetStarManager() : nullptr) {
        const float coeff = HubkitApp::GetGameConfig().firstStarCoeff;
        // Undoes the firstStarCoeff factor that went into the target, giving the ball count the
        // stars are measured against: a target of 50 with a coefficient of 0.5 gives 100.
        if (coeff > 0.f) stars->SetFinishBallsCount(static_cast<int>(std::floor(static_cast<float>(amount) / coeff)));
    }
}

void FinishTrigger::OnConsumeTriggerEnter(eng::phys::Collider& other) {
    if (!_initialized) return;
    eng::Entity& object = other.GetEntity();
    // A ball already waiting for destruction may touch the trigger again; leaving here keeps it
    // from being counted twice.
    if (object.PendingDestroy()) return;
    if (BallLayersUtil::HasBallLayer(object)) {
        ++_collectedBalls;
        if (FinishCup* cup = finishCup.Get()) cup->Pump();
        PlayContext* manager = Context();
        if (StarManager* stars = manager ? manager->GetStarManager() : nullptr) stars->SetBalls(_collectedBalls);
        UpdateCupFill();
        UpdateCounterText();
        BallsManager* balls = manager ? manager->GetBallsManager() : nullptr;
        if (balls)
            balls->DestroyBall(object);
        else
            GetScene().Destroy(object);
        return;
    }
    Bomb* bomb = nullptr;
    PlayContext* manager = Context();
    // IsBomb also fills in the bomb pointer used below. A bomb matters while the balls are
    // falling; in other phases it is ignored.
    if (!GameUtils::IsBomb(object, bomb) || !manager ||
        !manager->GetSession() || !manager->GetSession()->IsBorderPhaseState(BorderPhaseState::BallsFalling))
        return;
    manager->OnBorderFailConditionReached(LevelFailure{FailReason::BombInGoal});
    bomb->TriggerExplosion();
    if (FinishCup* cup = finishCup.Get()) cup->ShowFailState();
}

// Shows the full target until the first ball, then what is left: with a target of 50, 20 balls
// show 30. At zero _counterActive drops, so further balls or a raised target no longer change the
// text.
void FinishTrigger::UpdateCounterText() {
    if (!_counterActive) return;
    const int left = _ballsToWinAmount - _collectedBalls;
    FinishCup* cup = finishCup.Get();
    if (left <= 0) {
        _counterActive = false;
        if (cup) cup->SetZeroCounterAndFadeIn();
    } else if (_collectedBalls > 0 && cup) {
        cup->SetCounter(left);
    } else if (cup) {
        cup->ShowTarget(left);
    }
}

void FinishTrigger::UpdateCupFill() {
    // 30 balls of 40 give 0.75, and 50 of 40 are capped at 1. A target of zero counts as full and
    // avoids the division.
    const float fill = _ballsToWinAmount > 0
                           ? std::min(static_cast<float>(_collectedBalls) / static_cast<float>(_ballsToWinAmount), 1.f)
                           : 1.f;
    if (FinishCup* cup = finishCup.Get()) cup->UpdateCupFill(fill);
}

void FinishTrigger::Update(float) {
    if (!_initialized) return;
    FinishCup* cup = finishCup.Get();
    PlayContext* manager = Context();

    BallsManager* balls = manager ? manager->GetBallsManager() : nullptr;
    if (!cup || !balls) return;
    const eng::Vec2 origin = GetTransform().Position().XY();
    // Offsets from the finish are added up, not averaged, so balls on opposite sides cancel out
    // and the larger or farther group decides the direction.
    eng::Vec2 sum;
    // The solver's positions (the transforms up to rounding) spare walking every ball's parents.
    for (const auto& ref : balls->GetActiveBalls())
        if (SmallBall* ball = ref.Get()) {
            const eng::phys::Body* body = ball->GetBody();
            sum += (body ? body->Position() : ball->GetTransform().Position().XY()) - origin;
        }
    cup->LookOnBalls(sum);
}

}  // namespace game
