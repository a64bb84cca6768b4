#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace eng {
class Entity;
}

namespace game {

class CollisionDetectorOnlyEnter;

// The funnel between two chunks: it collects the balls of the upper chunk behind a latch until the
// lower chunk's lines are drawn. The stage hand-over (counting, compression, dead zone) drives it.
class ChunkConnector : public eng::Component {
public:
    eng::Ref<eng::Entity> ballsLatch;
    eng::Ref<eng::Entity> deadZone;
    eng::Ref<CollisionDetectorOnlyEnter> entranceDetector;
    eng::Ref<CollisionDetectorOnlyEnter> exitDetector;
    eng::Ref<eng::Entity> ballsCounterText;
    eng::Ref<eng::Entity> safeTopColliders;

    template <class B>
    static void Describe(B& b) {
        b.Field("ballsLatch", &ChunkConnector::ballsLatch)
            .Field("deadZone", &ChunkConnector::deadZone)
            .Field("entranceDetector", &ChunkConnector::entranceDetector)
            .Field("exitDetector", &ChunkConnector::exitDetector)
            .Field("ballsCounterText", &ChunkConnector::ballsCounterText)
            .Field("safeTopColliders", &ChunkConnector::safeTopColliders);
    }

    static constexpr float CounterThrottle = 0.1f;

    int GetBallsCollected() const { return _ballsCollected; }
    void SetBallsCollected(int amount) { _ballsCollected = amount; }
    void AddBallsCollected(int amount) { _ballsCollected += amount; }
    void IncBallsCollected() { ++_ballsCollected; }
    // Destroys the latch so the collected balls fall on (a second call does nothing).
    void RemoveLatch();
    void RemoveBallLatch() { RemoveLatch(); }
    bool HasBallLatch() const;
    // Closes the connector's top (a stage resumed with balls spawned above the connector).
    void ActivateSafeTopColliders();
    // Where the mouth is across: over the entrance, which a slanted connector's latch is not.
    float MouthCentreX() const;
    // A floating "balls left" number above the mouth, at most one per 0.1 s.
    void TryCreateCounterText(int ballsLeftToWin);
    void HideCounterText();
    int GetCountersCreated() const { return _countersCreated; }

private:
    eng::Routine AllowCounterLater();

    int _ballsCollected = 0;
    bool _canCreateCounter = true;
    int _countersCreated = 0;
    eng::Ref<eng::Entity> _counter;
};

}  // namespace game
