#include "game/level/ConnectorDeadZone.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/GameUtils.h"
#include "game/mechanics/Bomb.h"
#include "game/balls/SmallBall.h"
#include "game/border/BorderObject.h"

namespace game {

void ConnectorDeadZone::OnCreate() { _borderLayer = eng::phys::Layers::NameToLayer("Border"); }

void ConnectorDeadZone::OnTriggerEnter(eng::phys::Collider& other) {
    eng::Entity& object = other.GetEntity();
    if (object.PendingDestroy()) return;
    if (BallLayersUtil::HasBallLayer(object)) {
        if (auto* ball = object.GetComponentInParent<SmallBall>()) {
            const eng::Vec2 direction = (ball->GetTransform().Position() - GetTransform().Position()).XY();
            ball->Pop(direction);
        }
        return;
    }
    Bomb* bomb = nullptr;
    if (GameUtils::IsBomb(object, bomb)) bomb->DestroyWithoutDamage();
}

void ConnectorDeadZone::OnTriggerStay(eng::phys::Collider& other) {
    eng::Entity& object = other.GetEntity();
    if (object.Layer() != _borderLayer) return;
    auto* border = object.GetComponentInParent<BorderObject>();
    // Only finished free lines: a line being drawn, or one held by an anchor, stays whole.
    if (!border || !border->IsFinalized() || !border->CheckingBorderWithoutAnchors()) return;
    // Cut at the line point nearest the zone, so the part inside goes.
    if (auto nearest = border->GetNearestWorldPoint(GetTransform().Position().XY())) border->CutBorder(*nearest);
}

}  // namespace game
