/*
 * Plays the tutorial hand along world positions captured at creation; without a session the hand
 * is hidden and never started.
 */
#include "game/mechanics/Hint.h"

#include "engine/core/Entity.h"
#include "engine/render/TrailRenderer.h"
#include "game/mechanics/CurrentChunk.h"
#include "game/session/SessionData.h"

namespace game {

void Hint::OnCreate() { pathPoints = TutorHandRun::WorldPositions(tutorPoints); }

void Hint::Start() {
    if (auto* h = hand.Get()) h->SetActive(false);
    SessionData* session = ContextSession();
    if (!session) return;
    _drawInput = session->SubscribeOnDrawInput([this] { Hide(); });
    StartRoutine(WaitAndRun());
}

void Hint::OnDestroy() {
    _run.Stop();
    _drawInput = {};
}

eng::Routine Hint::WaitAndRun() {
    co_await eng::wait::Realtime(timeToHint);
    if (eng::Entity* h = hand.Get()) _run.Start(*h, trail.Get(), pathPoints, cicleTutorDuration);
}

void Hint::Hide() {
    _drawInput = {};
    _run.Stop();
    // Cancels the wait too, so a touch before timeToHint runs out keeps the hand from appearing
    // later.
    StopAllRoutines();
    GetEntity().SetActive(false);
}

}  // namespace game
