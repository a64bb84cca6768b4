/*
 * Multiplies balls in two stages. A trigger contact puts the ball in cooldown and queues an
 * inactive copy with a number of units; Update then spends a per-frame budget on the queue,
 * cloning new balls from the copy at the front. New balls start as kinematic triggers, and a
 * routine makes them solid after a short delay. The cooldown list and its id index are shared by
 * both stages, so neither an entering ball nor a fresh one is multiplied again while it is listed.
 */
#include "game/mechanics/ComponentMultiplier.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Text3D.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTweens.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/BallsManager.h"
#include "game/balls/CollisionDetectorOnlyEnter.h"
#include "game/balls/ObjectsSizeSettings.h"
#include "game/balls/SmallBall.h"
#include "game/balls/SmallBallStyle.h"
#include "game/mechanics/MathObjectsUtil.h"
#include "game/services/HapticService.h"

namespace game {

ComponentMultiplier::BallCooldown::BallCooldown(SmallBall& ball, float timeLeft)
    : Ball(&ball), BallId(ball.InstanceId()), TimeLeft(timeLeft) {}

void ComponentMultiplier::OnCreate() {
    // The listener captures this, so OnDestroy has to take it off again before the component goes.
    if (collisionDetector)
        collisionDetector->SetTriggerListener([this](eng::phys::Collider& other) { OnBallEnter(other); });
    if (label) {
        label->SetText("X" + std::to_string(multiplier));
        // Read before any label tween starts, so later restarts get the authored scale and not one
        // caught in mid-animation.
        _labelOriginalScale = label->GetTransform().LocalScale().x;
    }
    _multiplierPanel = GetEntity().FindChild("Multiplier");
    if (_multiplierPanel) _multiplierPanelPosition = _multiplierPanel->GetTransform().Position();
    if (eng::gfx::Camera* camera = eng::gfx::Camera::Main()) {
        _camera.Reset(camera);
        _camPosition = camera->GetTransform().Position();
    }
}

void ComponentMultiplier::OnDestroy() {
    if (collisionDetector) collisionDetector->RemoveTriggerListener();
}

void ComponentMultiplier::OnBallEnter(eng::phys::Collider& other) {
    eng::Entity& object = other.GetEntity();
    // A ball that is inactive or about to be destroyed would leave a useless template in the
    // queue.
    if (!object.ActiveInHierarchy() || object.PendingDestroy()) return;
    if (!BallLayersUtil::HasBallLayer(object)) return;
    auto* ball = object.GetComponent<SmallBall>();
    if (!ball || IsInCooldown(*ball)) return;
    PutInCooldown(*ball);

    eng::Transform& t = ball->GetTransform();
    // The queue works from its own copy because the entering ball moves on and may be gone before
    // its units are spent. The copy stays inactive, so it serves only as a template.
    eng::Entity& copyEntity = GetScene().Instantiate(ball->GetEntity(), t.Position(), t.Rotation(), object.Parent());
    auto* copy = copyEntity.GetComponent<SmallBall>();
    copy->Init(ball->GetStyle());
    copyEntity.SetActive(false);
    AddToQueue(*copy, multiplier);

    PlayPassAnimation(*ball);
    if (label) _labelTween = MathObjectsUtil::RestartLabelScale(_labelTween, label->GetTransform(), _labelOriginalScale);
    MathObjectsUtil::Vibrate(ContextHaptics());

}

bool ComponentMultiplier::IsInCooldown(const SmallBall& ball) const {
    return _ballsInCooldownIndex.contains(ball.InstanceId());
}

void ComponentMultiplier::PutInCooldown(SmallBall& ball) {
    // The vector holds the timers and the set answers lookups by id. Both must change together,
    // here and in PhysicsStep, or a ball could stay blocked with no timer left to free it.
    _ballsInCooldown.emplace_back(ball, Cooldown);
    _ballsInCooldownIndex.insert(ball.InstanceId());
}

void ComponentMultiplier::AddToQueue(SmallBall& copy, int units) {
    QueueEntry entry{eng::Ref<SmallBall>(&copy), units};
    // Freed slots are reused and the vector never shrinks, so the indexes of other entries stay
    // valid.
    if (!_freeSlots.empty()) {
        const std::size_t slot = _freeSlots.back();
        _freeSlots.pop_back();
        ballsInQueue[slot] = std::move(entry);
    } else {
        ballsInQueue.emplace_back(std::move(entry));
    }
}

// Picks the lowest occupied index, which is not strictly the oldest entry: one placed in a reused
// slot 0 is served before an earlier one in slot 1.
std::optional<std::size_t> ComponentMultiplier::FirstSlot() const {
    for (std::size_t i = 0; i < ballsInQueue.size(); ++i)
        if (ballsInQueue[i]) return i;
    return std::nullopt;
}

int ComponentMultiplier::GetQueuedUnits() const {
    int units = 0;
    for (const auto& e : ballsInQueue)
        if (e) units += e->units;
    return units;
}

int ComponentMultiplier::GetQueueLength() const {
    return static_cast<int>(std::count_if(ballsInQueue.begin(), ballsInQueue.end(), [](const auto& e) { return e.has_value(); }));
}

void ComponentMultiplier::RemoveEntry(std::size_t slot) {
    // The slot must be occupied, as the optional is dereferenced unchecked. The template entity
    // belongs to the queue and is destroyed with its entry.
    if (SmallBall* copy = ballsInQueue[slot]->copy.Get()) GetScene().Destroy(copy->GetEntity());
    ballsInQueue[slot].reset();
    _freeSlots.push_back(slot);
}

void ComponentMultiplier::Update(float) {
    if (label && _multiplierPanel)
        MathObjectsUtil::PlaceLabel(label->GetTransform(), _multiplierPanelPosition, _camPosition,
                                   _camera ? &_camera->GetTransform() : nullptr);
    // A limit of 0 asks for a full frame budget.
    if (auto slot = FirstSlot()) ProductionPass(*slot, 0);
}

// Spends up to limit units on one entry, then passes what is left of the budget to the next
// occupied slot by recursion. A limit of 0 or less is replaced by spawnLimit, raised to at least 1
// so that the queue keeps draining.
void ComponentMultiplier::ProductionPass(std::size_t slot, int limit) {
    if (limit <= 0) limit = std::max(1, spawnLimit);
    QueueEntry& entry = *ballsInQueue[slot];
    SmallBall* copy = entry.copy.Get();
    if (!copy) {
        // The copy went with its parent: nothing left to make from it.
        ballsInQueue[slot].reset();
        _freeSlots.push_back(slot);
        return;
    }
    const int count = std::min(entry.units, limit);
    const SmallBallStyle* style = copy->GetStyle();
    const eng::Color effectColor = style ? style->ObtainColorForEffects() : eng::Color::White();
    if (HapticService* haptic = ContextHaptics()) haptic->MakeMultiplyBalls();

    BallsManager* manager = BallsManager::Find(Context(), GetScene());
    auto& rng = eng::Rng::Global();
    // The entering ball counts as one of the results, hence count - 1: a gate of 3 with a budget
    // of 5 spends 3 units and makes two new balls. Without a manager no ball is made, but the
    // units are still spent.
    for (int i = 0; i < count - 1 && manager; ++i) {
        const eng::Vec3 p = copy->GetTransform().Position();
        const eng::Vec2 r = rng.InsideUnitCircle();
        // The damping works on the template and compounds: its velocity is down to 0.2 before the
        // first ball and 0.04 before the second.
        if (eng::phys::Body* body = copy->GetBody()) body->SetVelocity(body->Velocity() * 0.2f);
        // Scatters the new balls within 0.3 units of the template in x and y, keeping its depth.
        SmallBall* ball = manager->CreateBall(*copy, copy->GetEntity().Parent(), {p.x + 0.3f * r.x, p.y + 0.3f * r.y, p.z});
        ball->GetEntity().SetActive(true);
        ball->Init(style);
        PlaySpawnAnimation(*ball);
        PlayBurst(ball->GetTransform().Position(), effectColor);
        // The new balls overlap at birth. As kinematic triggers they neither push each other nor
        // get pushed until MakeSolid runs.
        if (eng::phys::Body* body = ball->GetBody()) body->SetBodyType(eng::phys::BodyType::Kinematic);
        if (auto* c = ball->Collider()) c->SetTrigger(true);
        StartRoutine(MakeSolid(eng::Ref<SmallBall>(ball)));
        // The ball appears in or near the gate, so without a cooldown its own trigger contact
        // would multiply it again.
        PutInCooldown(*ball);
    }

    entry.units -= count;
    // RemoveEntry empties the slot that entry refers to, so entry must not be used below this
    // point.
    if (entry.units <= 0) RemoveEntry(slot);
    // Budget is left only when the entry was used up and removed, so FirstSlot finds a different
    // one. With a budget of 5 and an entry of 2 units, the next entry gets 3. The check also keeps
    // a spent budget of 0 from being read as a request for a full one.
    if (limit - count > 0)
        if (auto next = FirstSlot()) ProductionPass(*next, limit - count);
}

eng::Routine ComponentMultiplier::MakeSolid(eng::Ref<SmallBall> ball) {
    co_await eng::wait::Seconds(NewBallSolidDelay);
    // The ball may have been destroyed during the wait, which is why the routine holds a Ref and
    // tests it.
    if (!ball) co_return;
    if (auto* c = ball->Collider()) c->SetTrigger(false);
    if (eng::phys::Body* body = ball->GetBody()) body->SetBodyType(eng::phys::BodyType::Dynamic);
}

void ComponentMultiplier::PhysicsStep(float fixedDt) {
    // With the flag set the timers never run, so a listed ball stays listed and this gate handles
    // it only once.
    if (affectBallOnlyOnce) return;
    // Walks backwards so that erasing an element does not shift those still to be visited.
    for (std::size_t i = _ballsInCooldown.size(); i-- > 0;) {
        _ballsInCooldown[i].TimeLeft -= fixedDt;
        if (_ballsInCooldown[i].TimeLeft > 0) continue;
        // Uses the stored id, since the ball itself may no longer exist when its time runs out.
        _ballsInCooldownIndex.erase(_ballsInCooldown[i].BallId);
        _ballsInCooldown.erase(_ballsInCooldown.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ComponentMultiplier::PlayPassAnimation(SmallBall& ball) {
    const float s = ball.GetTransform().LocalScale().x;
    const float f = eng::Rng::Global().Range(1.1f, 1.3f);
    SmallBall* target = &ball;
    // The setter keeps a raw pointer, so the sequence is linked to the ball's entity below. The
    // same holds in PlaySpawnAnimation.
    auto set = [target](float v) { target->SetBallScale(v); };
    eng::tw::NewSequence()
        .Append(eng::tw::Value<float>(s, s * f, 0.15f, set).SetEase(eng::tw::Ease::OutCirc))
        .Append(eng::tw::Value<float>(s * f, s, 0.15f, set).SetEase(eng::tw::Ease::OutCirc))
        .SetLink(ball.GetEntity());
}

void ComponentMultiplier::PlaySpawnAnimation(SmallBall& ball) {
    const auto& sizes = *ObjectsSizeSettings::Current;
    ball.SetBallScale(sizes.SmallBallSpawnScale);
    // The final size is random per ball. The scale first overshoots it by 30 percent and then
    // settles: a final 0.5 peaks at 0.65.
    const float e = eng::Rng::Global().Range(sizes.SmallBallMinScale, sizes.SmallBallMaxScale);
    SmallBall* target = &ball;
    auto set = [target](float v) { target->SetBallScale(v); };
    eng::tw::NewSequence()
        .Append(eng::tw::Value<float>(sizes.SmallBallSpawnScale, e * 1.3f, 0.25f, set))
        .Append(eng::tw::Value<float>(e * 1.3f, e, 0.25f, set))
        .SetLink(ball.GetEntity());
}

void ComponentMultiplier::PlayBurst(eng::Vec3 position, eng::Color color) {
    if (!particleSystem) return;
    eng::Entity& burst = GetScene().Instantiate(*particleSystem, position, eng::Quat::Identity());
    // Colours are set before Play so that the first particles already carry them. Only the root
    // and its first child are tinted; effects deeper down play in their own colours.
    if (auto* effect = burst.GetComponent<eng::gfx::ParticleEffect>()) effect->startColor = {color, color};
    if (eng::Entity* child = burst.ChildAt(0))
        if (auto* effect = child->GetComponent<eng::gfx::ParticleEffect>()) effect->startColor = {color, color};
    for (auto* effect : burst.GetComponentsInChildren<eng::gfx::ParticleEffect>()) effect->Play();
    GetScene().Destroy(burst, BurstLifetime);
}

}  // namespace game
