/*
 * Finds small balls that enter the key's circle, banks the key and then plays its flight to the
 * key row. Each physics step compares circles and passes new contacts through OnBallEnter to
 * ProcessCollect, which sets _collected and _hasTarget. From then on Update waits out the delay,
 * moves the key and ends in FinishFlight, which refreshes the row and destroys the entity. The
 * stored key count changes before the flight starts, so the flight is for show and can be cut
 * short.
 */
#include "game/level/LevelChestKey.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "game/data/GameData.h"
#include "game/services/SoundsManager.h"
#include "game/session/ChestKeysRow.h"
#include "game/session/PlayContext.h"
#include "game/session/SessionData.h"

namespace game {

namespace {

ChestKeysRow* KeysRow(const PlayContext* context) { return context ? context->GetChestKeysRow() : nullptr; }

// Circle against circle in the play plane, compared squared to spare the root. The ball's radius
// grows with the larger of its x and y scales: a key radius of 0.9 and a ball radius of 0.1 touch
// at a distance of 1 or less. A ball without a collider counts as a point.
bool Touches(const SmallBall& ball, eng::Vec2 center, float keyRadius) {
    const eng::phys::CircleCollider* collider = ball.Collider();
    const eng::Vec3 scale = ball.GetTransform().LossyScale();
    const float ballRadius = collider ? collider->Radius() * std::max(std::abs(scale.x), std::abs(scale.y)) : 0.f;
    const float reach = keyRadius + ballRadius;
    return (ball.GetTransform().Position().XY() - center).LengthSquared() <= reach * reach;
}

}  // namespace

void LevelChestKey::Start() { _camera.Reset(eng::gfx::Camera::Main()); }

void LevelChestKey::PhysicsStep(float) {
    if (_collected) return;
    PlayContext* context = Context();
    const BallsManager* balls = context ? context->GetBallsManager() : nullptr;
    if (!balls) return;
    const eng::Vec3 scale = GetTransform().LossyScale();
    const float keyRadius = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    const eng::Vec2 center = GetTransform().Position().XY();
    _touchingNow.clear();
    // Inactive balls are watched too: one that wakes up while resting on the key has not entered it.
    for (const auto* list : {&balls->GetActiveBalls(), &balls->GetInactiveBalls()})
        for (const auto& ref : *list) {
            const SmallBall* ball = ref.Get();
            if (!ball || ball->GetEntity().PendingDestroy() || !Touches(*ball, center, keyRadius)) continue;
            const std::uint64_t id = ball->InstanceId();
            _touchingNow.push_back(id);
            // A ball already in the list after the last step is still resting on the key, not
            // entering it.
            if (std::find(_touching.begin(), _touching.end(), id) != _touching.end()) continue;
            OnBallEnter(*ball);
            // ProcessCollect has cleared _touching; going on would swap this step's ids back in.
            if (_collected) return;
        }
    // Balls that left the circle drop out here and can enter again later. Swapping reuses both
    // buffers.
    _touching.swap(_touchingNow);
}

void LevelChestKey::OnBallEnter(const SmallBall& ball) {
    if (_collected || ball.GetState() == SmallBall::BallState::Inactive) return;
    ProcessCollect();
}

void LevelChestKey::ProcessCollect() {
    if (_collected) return;
    ChestRoomData& chests = GameData::Inst().GetChestRoomData();
    chests.ChangeKeysAmount(1);
    const SessionData* session = ContextSession();
    chests.SetLastKeyCollectLevelIndex(session ? session->GetLevelIndex() : GameData::Inst().GetCurrentLevelIndex());
    const int keys = chests.GetKeysAmount();
    if (ChestKeysRow* row = KeysRow(Context())) row->Show();

    _collected = true;
    _touching.clear();
    if (auto* keyAnimator = animator.Get()) keyAnimator->SetTrigger(TriggerCollect);
    if (SoundsManager* sounds = Context() ? Context()->GetSoundManager() : nullptr) sounds->PlayChestKeyCollect();
    // The count after the addition is the slot to fly to: the second key held goes to slot 2.
    _targetOrdinal = std::max(1, keys);
    _hasTarget = true;

    eng::Transform& transform = GetTransform();
    if (const eng::Entity* effect = collectEffect.Get()) {
        const eng::Vec3 at = transform.Position() + eng::Vec3{0, 0, -0.16f};
        const eng::Quat turn = eng::Quat::Euler(0, transform.LocalEulerAngles().y, 0);
        GetScene().Instantiate(*effect, at, turn, GetEntity().Parent());
    }
    eng::tw::LocalMoveZ(transform, -3.f, 0.25f).SetEase(eng::tw::Ease::OutCirc);
}

void LevelChestKey::Update(float dt) {
    if (!_hasTarget) return;
    // The update that uses up the delay returns as well, so movement starts on the following one.
    if (_collectTransitionDelay > 0) {
        _collectTransitionDelay -= dt;
        return;
    }
    ChestKeysRow* row = KeysRow(Context());
    eng::gfx::Camera* camera = _camera.Get() ? _camera.Get() : eng::gfx::Camera::Main();
    if (!row || !camera) {
        FinishFlight();
        return;
    }
    // Where the ray through the slot meets the play plane (z = 0).
    const eng::gfx::Ray ray = camera->ScreenPointToRay(row->GetKeyTargetScreenPoint(_targetOrdinal));
    // A ray parallel to the plane never meets it, and the division below would blow up.
    if (std::abs(ray.direction.z) < 1e-6f) {
        FinishFlight();
        return;
    }
    // Solves origin.z + t * direction.z = 0: from z = -10 with direction.z = 1, t is 10. A
    // negative t puts the plane behind the camera.
    const float distanceAlongRay = -ray.origin.z / ray.direction.z;
    if (distanceAlongRay < 0) {
        FinishFlight();
        return;
    }
    const eng::Vec2 target = ray.At(distanceAlongRay).XY();
    eng::Transform& transform = GetTransform();
    const eng::Vec3 position = transform.Position();
    const eng::Vec2 offset = target - position.XY();
    const float distance = offset.Length();
    // Negative means not set yet. The first distance fixes the speed, so 8 units in 0.8 s give 10
    // units per second, while the target is worked out anew on each update.
    if (_speed < 0) _speed = distance / CollectTransitionDuration;
    // Capped at the remaining distance, so a long frame can't carry the key past its slot.
    const float step = std::min(distance, _speed * dt);
    if (distance > 0) {
        const eng::Vec2 moved = position.XY() + offset * (step / distance);
        transform.SetPosition({moved.x, moved.y, position.z});
    }
    if ((target - transform.Position().XY()).Length() < ArrivalDistance) FinishFlight();
}

// Also the way out when the row, the camera or a usable ray is lacking, so a collected key doesn't
// stay in the level.
void LevelChestKey::FinishFlight() {
    _hasTarget = false;
    if (ChestKeysRow* row = KeysRow(Context())) {
        row->SetFilledCount(GameData::Inst().GetChestRoomData().GetKeysAmount(), false);
        row->Hide(0.5f);
    }
    GetScene().Destroy(GetEntity());
}

}  // namespace game
