/*
 * Holds the state of a running level attempt and tells listeners when parts of it change. Setters
 * write their fields first and raise events afterwards, so a handler that reads back through the
 * getters sees the new values. Lasso and border phases share one current game state, while each
 * keeps its own sub-state, and entering one phase leaves the other's stored value alone. Chunk
 * queries need a level set beforehand, because they go through RequireLevel.
 */
#include "game/session/SessionData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/level/ChunkedLevel.h"
#include "game/session/SessionDataException.h"

namespace game {

eng::Subscription SessionData::SubscribeOnLineReduced(eng::Event<int>::Handler handler) {
    return OnLineReduced.Subscribe(std::move(handler));
}
SessionData::Token SessionData::AddOnLineReduced(eng::Event<int>::Handler handler) {
    return OnLineReduced.Add(std::move(handler));
}
void SessionData::RemoveOnLineReduced(Token token) { OnLineReduced.Remove(token); }

eng::Subscription SessionData::SubscribeOnDrawInput(eng::Event<>::Handler handler) {
    return OnDrawInput.Subscribe(std::move(handler));
}
SessionData::Token SessionData::AddOnDrawInput(eng::Event<>::Handler handler) {
    return OnDrawInput.Add(std::move(handler));
}
void SessionData::RemoveOnDrawInput(Token token) { OnDrawInput.Remove(token); }

eng::Subscription SessionData::SubscribeOnDrawInputEnded(eng::Event<>::Handler handler) {
    return OnDrawInputEnded.Subscribe(std::move(handler));
}
SessionData::Token SessionData::AddOnDrawInputEnded(eng::Event<>::Handler handler) {
    return OnDrawInputEnded.Add(std::move(handler));
}
void SessionData::RemoveOnDrawInputEnded(Token token) { OnDrawInputEnded.Remove(token); }

void SessionData::SetLevelIndex(int levelIndex) {
    _levelIndex = levelIndex;
    // The index counts from zero and the shown number from one: index 4 is displayed as level 5.
    _levelDisplayNumber = levelIndex + 1;
}

void SessionData::SetCurrentLevel(ChunkedLevel& level) { _level = eng::Ref<ChunkedLevel>(level); }

const ChunkedLevel& SessionData::RequireLevel() const {
    const ChunkedLevel* level = _level.Get();
    // The reference can also be empty because the level object is gone, so it is checked on each
    // query rather than once at setup.
    if (!level) throw SessionDataException("Current level is not set");
    return *level;
}

const ChunkInfo& SessionData::GetCurrentChunkInfo() const { return RequireLevel().GetChunkInfo(_currentChunkIndex); }

void SessionData::SetCurrentChunkIndex(int chunkIndex) {
    _currentChunkIndex = chunkIndex;
    OnChunkIndexChanged.Invoke();
}

void SessionData::IncCurrentChunkIndex() {
    _currentChunkIndex += 1;
    OnChunkIndexChanged.Invoke();
}

// The chunk index is zero-based, hence the + 1: with 3 chunks, index 2 is the last.
bool SessionData::IsLastChunk() const { return RequireLevel().GetChunksAmount() == _currentChunkIndex + 1; }

// Stage numbers start at 1, so the amount is compared directly: with 3 chunks, stage 3 is the
// last.
bool SessionData::IsLastStage() const { return RequireLevel().GetChunksAmount() == _stageNumber; }

void SessionData::SetLassoPhaseState(LassoPhaseState state) {
    // Repeating the current state raises nothing. A new session starts in LassoPhase with Draw, so
    // setting Draw first is silent, while returning from the border phase to the same lasso state
    // still notifies.
    if (_gameState == GameState::LassoPhase && _lassoPhaseState == state) return;
    // Must be read before _gameState is overwritten, or a phase change could not be told from a
    // step within the phase.
    const bool wasLasso = _gameState == GameState::LassoPhase;
    _gameState = GameState::LassoPhase;
    _lassoPhaseState = state;
    if (!wasLasso) OnGameStateChanged.Invoke(GameState::LassoPhase);
    OnLassoPhaseStateChanged.Invoke(state);
    OnStateChanged.Invoke();
}

void SessionData::SetBorderPhaseState(BorderPhaseState state) {
    if (_gameState == GameState::BorderPhase && _borderPhaseState == state) return;
    const bool wasBorder = _gameState == GameState::BorderPhase;
    _gameState = GameState::BorderPhase;
    _borderPhaseState = state;
    if (!wasBorder) OnGameStateChanged.Invoke(GameState::BorderPhase);
    OnBorderPhaseStateChanged.Invoke(state);
    OnStateChanged.Invoke();
}

LassoPhaseState SessionData::GetLassoPhaseState() const {
    if (_gameState != GameState::LassoPhase) eng::Log::Error("Invalid state retrieval. Game state is not lasso");
    return _lassoPhaseState;
}

BorderPhaseState SessionData::GetBorderPhaseState() const {
    if (_gameState != GameState::BorderPhase) eng::Log::Error("Invalid state retrieval. Game state is not border");
    return _borderPhaseState;
}

bool SessionData::IsLassoPhaseState(LassoPhaseState state) const {
    return _gameState == GameState::LassoPhase && _lassoPhaseState == state;
}

bool SessionData::IsBorderPhaseState(BorderPhaseState state) const {
    return _gameState == GameState::BorderPhase && _borderPhaseState == state;
}

void SessionData::SetBallsToWinAmount(int amount) {
    _ballsToWinAmount = amount;
    OnBallsToWinAmountChanged.Invoke(amount);
}

void SessionData::SetLevelLinesCount(int count) {
    _levelLinesCount = count;
    // Raised on every call, including the one that sets the starting budget or repeats the same
    // count.
    OnLineReduced.Invoke(count);
}

// Goes through the setter so listeners receive the new budget: from 3 lines they get 2.
void SessionData::ReduceLineCount() { SetLevelLinesCount(_levelLinesCount - 1); }

// Negative rates become 0; there is no upper limit.
void SessionData::SetPhysicsDeltaTimeRate(float value) { _physicsDeltaTimeRate = std::max(0.0f, value); }

void SessionData::SendInputEvent() { OnDrawInput.Invoke(); }

void SessionData::SendInputEndEvent() { OnDrawInputEnded.Invoke(); }

void SessionData::SetLevelFailure(const LevelFailure& failure) {
    if (_hasFailure) return;
    _hasFailure = true;
    _failure = failure;
}

}  // namespace game
