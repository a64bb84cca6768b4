#include "game/balls/SmallBall.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/routines/Routine.h"
#include "game/balls/BallsManager.h"
#include "game/balls/Physics2DUtils.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::SmallBall, "SmallBall");

void SmallBall::Init(const BallLayersUtil::BallLayerInfo& layerInfo) {
    GetEntity().SetLayer(layerInfo.Layer);
    _defaultLayer = layerInfo.Layer;
    eng::Vec3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({p.x, p.y, layerInfo.ZOffset});
}

void SmallBall::Init() { _defaultLayer = GetEntity().Layer(); }

void SmallBall::SetBallScale(float scale) { GetTransform().SetLocalScale({scale, scale, scale}); }

void SmallBall::ScaleColliderRadius(float rate) {
    if (auto* c = collider.Get()) c->SetRadius(DefaultColliderRadius * rate);
}

void SmallBall::ResetColliderRadius() {
    if (auto* c = collider.Get()) c->SetRadius(DefaultColliderRadius);
}

void SmallBall::Pop(eng::Vec2) { RemoveBall(); }

void SmallBall::RemoveBall() {
    if (_ballsManager) _ballsManager->DestroyBall(*this);
}

void SmallBall::TemporaryDisableCollisionWithBalls() {
    _disableCollisionDuration = DisableCollisionDuration;
    GetEntity().SetLayer(BallLayersUtil::GetBallNotCollidingWithBallsLayer());
}

void SmallBall::Update(float dt) {
    if (_disableCollisionDuration <= 0) return;
    _disableCollisionDuration -= dt;
    if (_disableCollisionDuration <= 0) {
        _disableCollisionDuration = 0;
        GetEntity().SetLayer(_defaultLayer);
    }
}

void SmallBall::SetState(BallState newState) {
    if (newState == state) return;
    BallState old = state;
    state = newState;
    if (_ballsManager) _ballsManager->BallStateChanged(*this, old, newState);
}

void SmallBall::OnContactEnter(const eng::phys::Collision& collision) {
    ProcessCollision(collision.GetOtherEntity());
}

void SmallBall::ProcessCollision(eng::Entity& other) {
    if (state != BallState::Active || !BallLayersUtil::HasBallLayer(other)) return;
    SmallBall* ball = other.GetComponent<SmallBall>();
    if (ball && ball->state == BallState::Inactive) ball->Activate(*this);
}

void SmallBall::Activate(SmallBall&) {
    if (state != BallState::Inactive) return;
    SetState(BallState::Activating);
    StartRoutine(ActivationRoutine());
}

eng::Routine SmallBall::ActivationRoutine() {
    co_await eng::wait::Seconds(ActivationDelay);
    SetState(BallState::Active);
    eng::phys::Body* body = rb.Get();
    if (!body) co_return;
    body->SetBodyType(eng::phys::BodyType::Dynamic);
    auto buffer = Physics2DUtils::TmpContactPoints();
    int count = body->GetContacts(buffer);
    for (int i = 0; i < count; ++i) {
        eng::phys::Collider* other = buffer[static_cast<std::size_t>(i)].otherCollider;
        if (other && other->AttachedBody()) ProcessCollision(other->GetEntity());
    }
}

}  // namespace game
