/*
 * Tracks which balls are inside a connector by listening to its entrance and exit detectors. A
 * ball is shrunk and announced on entry and gets its radius back on exit; the set of object ids
 * links the two steps.
 */
#include "game/level/ConnectorBallsCompressor.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/CollisionDetectorOnlyEnter.h"
#include "game/balls/SmallBall.h"
#include "game/level/ChunkConnector.h"

namespace game {

// The listeners capture this, so the destructor has to detach them from detectors that may outlive
// the compressor.
ConnectorBallsCompressor::ConnectorBallsCompressor(ChunkConnector& connector) : _connector(&connector) {
    if (auto* entrance = connector.entranceDetector.Get())
        entrance->SetTriggerListener([this](eng::phys::Collider& c) { OnEntrance(c); });
    if (auto* exit = connector.exitDetector.Get())
        exit->SetTriggerListener([this](eng::phys::Collider& c) { OnExit(c); });
}

ConnectorBallsCompressor::~ConnectorBallsCompressor() {
    ChunkConnector* connector = _connector.Get();
    if (!connector) return;
    if (auto* entrance = connector->entranceDetector.Get()) entrance->RemoveTriggerListener();
    if (auto* exit = connector->exitDetector.Get()) exit->RemoveTriggerListener();
}

// Works while inactive and raises no event, so balls registered here are not announced as
// entering.
void ConnectorBallsCompressor::RegisterCompressedBalls(std::span<SmallBall* const> balls) {
    for (SmallBall* ball : balls) {
        if (!ball) continue;
        _ballsInConnector.insert(ball->GetEntity().InstanceId());
        ball->ScaleColliderRadius(CompressedRadiusRate);
    }
}

bool ConnectorBallsCompressor::Contains(const SmallBall& ball) const {
    return _ballsInConnector.count(ball.GetEntity().InstanceId()) != 0;
}

void ConnectorBallsCompressor::OnEntrance(eng::phys::Collider& other) {
    // Objects entering while inactive are neither tracked nor shrunk.
    if (!_active) return;
    eng::Entity& object = other.GetEntity();
    SmallBall* ball = BallLayersUtil::HasBallLayer(object) ? object.GetComponent<SmallBall>() : nullptr;
    if (!ball) {
        OnNonBallEntered.Invoke(other);
        return;
    }
    // A ball that touches the entrance again before leaving is already in the set, so it is not
    // shrunk or counted twice.
    if (!_ballsInConnector.insert(object.InstanceId()).second) return;
    ball->ScaleColliderRadius(CompressedRadiusRate);
    OnBallEntered.Invoke(*ball);
}

// Runs even while inactive, so balls shrunk earlier still recover after the stage ends; objects
// that were never tracked are ignored.
void ConnectorBallsCompressor::OnExit(eng::phys::Collider& other) {
    eng::Entity& object = other.GetEntity();
    if (_ballsInConnector.erase(object.InstanceId()) == 0) return;
    if (auto* ball = object.GetComponent<SmallBall>()) ball->ResetColliderRadius();
}

}  // namespace game
