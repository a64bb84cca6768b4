#include "game/border/CountLinesController.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/ChunkInfo.h"
#include "game/core/GameManager.h"
#include "game/core/SessionData.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::CountLinesController, "CountLinesController");

void CountLinesController::Init(SessionData& sessionData, ChunkedLevel&) {
    _sessionData = &sessionData;
    Track(sessionData.SubscribeOnLineReduced([this](int linesLeft) { OnLineReduced(linesLeft); }));
}

void CountLinesController::OnLineReduced(int linesLeft) {
    if (linesLeft > 0 || !_sessionData->IsBorderPhaseState(BorderPhaseState::Draw)) return;
    _sessionData->GetCurrentChunkInfo().RemoveBallLatch();
    if (GameManager* manager = GameManager::Instance()) manager->OnLatchRemoval();
}

}  // namespace game
