#pragma once
#include <span>
#include <unordered_set>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::phys {
class Collider;
}

namespace game {

class ChunkConnector;
class SmallBall;

// Shrinks the balls inside a connector (radius x 0.6) so a full stage fits, and restores them at the
// outlet. Entering balls are announced while it is active.
class ConnectorBallsCompressor {
public:
    static constexpr float CompressedRadiusRate = 0.6f;

    explicit ConnectorBallsCompressor(ChunkConnector& connector);
    ~ConnectorBallsCompressor();
    ConnectorBallsCompressor(const ConnectorBallsCompressor&) = delete;
    ConnectorBallsCompressor& operator=(const ConnectorBallsCompressor&) = delete;

    void SetActive(bool active) { _active = active; }
    void Activate() { _active = true; }
    void Deactivate() { _active = false; }
    bool IsActive() const { return _active; }
    // Balls created inside the connector.
    void RegisterCompressedBalls(std::span<SmallBall* const> balls);
    void AddBalls(std::span<SmallBall* const> balls) { RegisterCompressedBalls(balls); }
    bool Contains(const SmallBall& ball) const;
    int GetBallsInConnectorAmount() const { return static_cast<int>(_ballsInConnector.size()); }

    eng::Event<SmallBall&> OnBallEntered;
    eng::Event<eng::phys::Collider&> OnNonBallEntered;

private:
    void OnEntrance(eng::phys::Collider& other);
    void OnExit(eng::phys::Collider& other);

    eng::Ref<ChunkConnector> _connector;  // the level may go first when the scene is cleared
    std::unordered_set<std::uint64_t> _ballsInConnector;  // ball object ids
    bool _active = false;
};

}  // namespace game
