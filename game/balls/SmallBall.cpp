/*
 * Runs a ball's life from its look and layer to its contacts and removal. An active ball that
 * touches an inactive one wakes it; the woken ball passes through Activating, becomes Active after
 * a short delay and then checks what it already touches, so waking spreads through a pile. The
 * registry set by SetBallsManager leads to the play context and haptics, hears of state changes
 * and destroys the ball; without one, the scene destroys it directly.
 */
#include "game/balls/SmallBall.h"

#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Collision.h"
#include "game/balls/BallTrailComponent.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/BallsManager.h"
#include "game/balls/BallsMaterialManager.h"
#include "game/balls/Physics2DUtils.h"
#include "game/balls/SmallBallBlackHoleHandler.h"
#include "game/balls/SmallBallStyle.h"
#include "game/session/PlayContext.h"
#include "game/session/SessionData.h"
#include "engine/tween/ValueTweens.h"
#include "game/level/ChunkedLevel.h"
#include "game/finish/FinishCup.h"
#include "game/finish/FinishTrigger.h"
#include "game/services/HapticService.h"
#include "game/services/SoundsManager.h"

namespace game {

// A ball that is never initialised (a plain copy) still returns to the layer it was made on.
// Refs left empty by the template fall back to the ball's own body and collider.
void SmallBall::OnCreate() {
    defaultLayer = GetEntity().Layer();
    if (!rb) rb = GetComponent<eng::phys::Body>();
    if (!collider) collider = GetComponent<eng::phys::CircleCollider>();
}

// Moves the ball to the given layer and depth, keeping x and y. The layer is also stored as the
// default, since Update returns to that one after a pass-through.
void SmallBall::Init(const SmallBallStyle* style, const BallLayersUtil::BallLayerInfo& layerInfo) {
    GetEntity().SetLayer(layerInfo.Layer);
    defaultLayer = layerInfo.Layer;
    auto& t = GetTransform();
    const eng::Vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, layerInfo.ZOffset});
    RefreshStyle(style);
}

void SmallBall::Init(const SmallBallStyle* style) {
    defaultLayer = GetEntity().Layer();
    RefreshStyle(style);
}

void SmallBall::RefreshStyle(const SmallBallStyle* style) {
    _style = style;
    // A null style is stored too, but leaves the present look and rotation alone.
    if (_style) _style->Apply(*this, GetTrail());
    ResetRotation();
}

void SmallBall::ResetRotation() {
    if (!_style) return;
    auto& rng = SmallBallStyle::LooksRng();
    const eng::Vec3 lo = _style->rotationMin, hi = _style->rotationMax;
    // Braces evaluate left to right, so the draws come in the order x, y, z; another order would
    // change the rotations a seed gives.
    GetTransform().SetLocalEulerAngles({rng.Range(lo.x, hi.x), rng.Range(lo.y, hi.y), rng.Range(lo.z, hi.z)});
}

void SmallBall::SetBallScale(float scale) {
    GetTransform().SetLocalScale({scale, scale, scale});
    // The stored width is 0.7 of the scale, 0.35 for a scale of 0.5, while the trail is handed the
    // scale itself.
    _trailWidth = 0.7f * scale;
    if (BallTrailComponent* t = GetTrail()) t->SetWidth(scale);
}

eng::gfx::MeshRenderer* SmallBall::GetMeshRenderer() {
    if (!_meshRenderer) _meshRenderer = GetComponent<eng::gfx::MeshRenderer>();
    return _meshRenderer.Get();
}

void SmallBall::DestroyTemplateOverride() {
    if (eng::Entity* look = _currentTemplate.Get()) GetScene().Destroy(*look);
    // Forgetting the object keeps a second call from destroying it again.
    _currentTemplate.Reset();
}

void SmallBall::SetColors(eng::Color lightColor, eng::Color specularColor) {
    if (eng::gfx::MeshRenderer* renderer = GetMeshRenderer())
        BallsMaterialManager::SetPropertiesForRenderer(*renderer, lightColor, specularColor);
}

void SmallBall::GrowTo(float scale, float duration) {
    // One axis is enough because SetBallScale keeps the scale uniform.
    const float from = GetTransform().LocalScale().x;
    eng::tw::Value<float>(from, scale, duration, [this](float s) { SetBallScale(s); })
        .SetEase(eng::tw::Ease::OutCirc)
        .SetLink(*this);
}

void SmallBall::ScaleColliderRadius(float rate) {
    // The rate applies to the fixed default radius, so repeated calls do not add up: 1.2 gives 0.6
    // each time.
    if (collider) collider->SetRadius(_defaultColliderRadius * rate);
}

void SmallBall::ResetColliderRadius() {
    if (collider) collider->SetRadius(_defaultColliderRadius);
}

void SmallBall::SetState(BallState newState) {
    if (newState == state) return;
    const BallState old = state;
    // The new state is in place before the registry is told, so a listener asking the ball sees
    // it. Setting the same state again reports nothing.
    state = newState;
    if (_ballsManager) _ballsManager->BallStateChanged(*this, old, newState);
}

// Splash, sound and haptics come before the removal because they need the ball's position and its
// registry. Without a style the splash is white.
void SmallBall::Pop(eng::Vec2 direction) {
    BallsManager* manager = _ballsManager.Get();
    if (manager) {
        if (_style)
            _style->CreateBallPopEffect(*manager, GetTransform().Position(), direction);
        else
            manager->CreateBallPopEffect(GetTransform().Position(), direction, eng::Color::White());
    }
    if (SoundsManager* sounds = Sounds()) sounds->PopBalls();
    if (HapticService* haptic = Haptics()) haptic->MakeRemoveBall();
    if (manager)
        manager->DestroyBall(*this);
    else
        GetScene().Destroy(GetEntity());
}

// The quiet removal: haptics as in Pop, but no splash or sound.
void SmallBall::RemoveBall() {
    if (HapticService* haptic = Haptics()) haptic->MakeRemoveBall();
    if (_ballsManager)
        _ballsManager->DestroyBall(*this);
    else
        GetScene().Destroy(GetEntity());
}

// The direction runs from the bomb to the ball and keeps its length: a bomb at (1, 0) and a ball
// at (3, 1) give (2, 1).
void SmallBall::OnBombExplosion(eng::Vec2 bombPosition) { Pop(GetTransform().Position().XY() - bombPosition); }

void SmallBall::OnRocketExplosion(eng::Vec2 rocketPosition) {
    Pop(GetTransform().Position().XY() - rocketPosition);
}

void SmallBall::SetBlackHoleTrigger(eng::Vec3 holePosition, float suctionSpeed) {
    SmallBallBlackHoleHandler::SetBlackHoleTrigger(*this, holePosition, suctionSpeed);
}

void SmallBall::TemporaryDisableCollisionWithBalls() {
    // A repeated call restarts the 0.1 s rather than adding to it.
    disableCollisionDuration = PassThroughDuration;
    GetEntity().SetLayer(BallLayersUtil::GetBallNotCollidingWithBallsLayer());
}

void SmallBall::Update(float dt) {
    if (disableCollisionDuration > 0) {
        disableCollisionDuration -= dt;
        if (disableCollisionDuration <= 0) {
            disableCollisionDuration = 0;
            // Returning to the default layer, not to one saved at the call, keeps overlapping
            // calls from leaving the ball on the pass-through layer.
            GetEntity().SetLayer(defaultLayer);
        }
    }
}

SoundsManager* SmallBall::Sounds() {
    // A failed search leaves the reference empty, so the next call searches again.
    if (!_sounds) _sounds.Reset(SoundsManager::Find(Context(), GetScene()));
    return _sounds.Get();
}

PlayContext* SmallBall::Context() const {
    const BallsManager* manager = _ballsManager.Get();
    return manager ? manager->Context() : nullptr;
}

HapticService* SmallBall::Haptics() const {
    const PlayContext* context = Context();
    return context ? context->GetHapticService() : nullptr;
}

void SmallBall::SetBallsManager(BallsManager* manager) { _ballsManager.Reset(manager); }

void SmallBall::OnContactEnter(const eng::phys::Collision& collision) {
    eng::Entity& other = collision.GetOtherEntity();
    PlayContext* gm = Context();
    if (!other
.CompareTag("IgnoreBallCollisionSound")) {
        const float sqr = collision.RelativeVelocity().LengthSquared();
        // The limit is a squared speed: 25 means the knock must be faster than 5.
        if (sqr > KnockSoundMinSqrSpeed)
            if (SoundsManager* sounds = Sounds()) sounds->PlayBalls(sqr);
    }
    // Haptics need the border phase and stop once the cup reports its first ball. Waking below
    // runs whatever the sound and haptic checks decide.
    if (gm && other.CompareTag("ProduceBallCollisionHaptic") && !IsFirstBallInCup(*gm) &&
        gm->GetSession() && gm->GetSession()->GetGameState() == GameState::BorderPhase)
        if (HapticService* haptic = gm->GetHapticService()) haptic->MakeShootBall();
    ProcessCollision(other);
}

// A missing session, level, trigger or cup counts as no, which leaves the haptics on.
bool SmallBall::IsFirstBallInCup(const PlayContext& context) {
    ChunkedLevel* level = context.GetSession() ? context.GetSession()->GetCurrentLevel() : nullptr;
    FinishTrigger* finish = level ? level->GetFinishTrigger() : nullptr;
    FinishCup* cup = finish ? finish->GetFinishCup() : nullptr;
    return cup && cup->IsFirstBall();
}

void SmallBall::ProcessCollision(eng::Entity& other) {
    // Only an active ball wakes others, so an activating one cannot pass the wake on before its
    // delay ends.
    if (state != BallState::Active || !BallLayersUtil::HasBallLayer(other)) return;
    auto* ball = other.GetComponent<SmallBall>();
    if (ball && ball->state == BallState::Inactive) ball->Activate(*this);
}

void SmallBall::Activate(SmallBall& activator) {
    // Leaving Inactive first keeps further contacts from starting the activation twice. The
    // style's routine gets 0.5 s, but the ball is already Active after 0.05 s, so the two overlap.
    SetState(BallState::Activating);
    if (_style) StartRoutine(_style->BallActivation(*this, GetTrail(), activator.GetTransform().Position(), 0.5f));
    StartRoutine(FinishActivation());
}

eng::Routine SmallBall::FinishActivation() {
    co_await eng::wait::Seconds(ActivationDelay);
    SetState(BallState::Active);
    // A ball without a body still becomes Active, but has no contacts to pass the wake on to.
    if (!rb) co_return;
    rb->SetBodyType(eng::phys::BodyType::Dynamic);
    auto contacts = Physics2DUtils::TmpContactPoints();
    // Wakes neighbours already touching this ball. The shared buffer holds at most 50 contacts,
    // and nothing called in the loop may run another query into it; a neighbour's own query waits
    // for its activation delay.
    const int count = rb->GetContacts(contacts);
    for (int i = 0; i < count; ++i) {
        const auto& c = contacts[static_cast<std::size_t>(i)];
        if (c.otherCollider)
            if (eng::phys::Body* body = c.otherCollider->AttachedBody()) ProcessCollision(body->GetEntity());
    }
}

}  // namespace game
