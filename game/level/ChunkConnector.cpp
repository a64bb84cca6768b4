/*
 * Carries out the connector's scene changes: opening the latch, closing the top, and showing the
 * remaining-balls number with a limit on how often it is refreshed.
 */
#include "game/level/ChunkConnector.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/balls/CollisionDetectorOnlyEnter.h"
#include "game/finish/FloatingCounter.h"

namespace game {

void ChunkConnector::RemoveLatch() {
    if (ballsLatch.IsAlive()) GetScene().Destroy(*ballsLatch);
}

bool ChunkConnector::HasBallLatch() const { return ballsLatch.IsAlive(); }

void ChunkConnector::ActivateSafeTopColliders() {
    if (eng::Entity* top = safeTopColliders.Get()) top->SetActive(true);
}

// The latch stands in when there is no entrance detector, and the connector's own position when
// both are gone.
float ChunkConnector::MouthCentreX() const {
    if (const CollisionDetectorOnlyEnter* entrance = entranceDetector.Get()) return entrance->GetTransform().Position().x;
    if (const eng::Entity* latch = ballsLatch.Get()) return latch->GetTransform().Position().x;
    return GetTransform().Position().x;
}

void ChunkConnector::TryCreateCounterText(int ballsLeftToWin) {
    // A number arriving within the 0.1 s pause is dropped, not queued; the next call after the
    // pause shows its own value.
    if (!_canCreateCounter) return;
    _canCreateCounter = false;
    StartRoutine(AllowCounterLater());
    if (eng::Entity* text = ballsCounterText.Get())
        if (FloatingCounter::ShowInPlace(*text, _counter, ballsLeftToWin)) ++_countersCreated;
}

void ChunkConnector::HideCounterText() { FloatingCounter::Hide(_counter); }

// Reopens the gate that TryCreateCounterText closed just before starting this routine.
eng::Routine ChunkConnector::AllowCounterLater() {
    co_await eng::wait::Seconds(CounterThrottle);
    _canCreateCounter = true;
}

}  // namespace game
