#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/session/BorderPhaseState.h"
#include "game/session/GameState.h"
#include "game/session/LassoPhaseState.h"
#include "game/session/LevelFailure.h"

namespace game {

class ChunkedLevel;
class ChunkInfo;

// The state of one level attempt: position in the level, targets and budgets, and the phase machine.
// Every change is announced through the events below; the state setters raise the game state event,
// then the phase event, then OnStateChanged.
class SessionData {
public:
    using Token = std::uint64_t;

    SessionData() = default;
    SessionData(const SessionData&) = delete;
    SessionData& operator=(const SessionData&) = delete;

    // Line budget, raised with the new budget.
    [[nodiscard]] eng::Subscription SubscribeOnLineReduced(eng::Event<int>::Handler handler);
    Token AddOnLineReduced(eng::Event<int>::Handler handler);
    void RemoveOnLineReduced(Token token);
    // Touch-down to draw a lasso or a line.
    [[nodiscard]] eng::Subscription SubscribeOnDrawInput(eng::Event<>::Handler handler);
    Token AddOnDrawInput(eng::Event<>::Handler handler);
    void RemoveOnDrawInput(Token token);
    // Finger lifted after drawing.
    [[nodiscard]] eng::Subscription SubscribeOnDrawInputEnded(eng::Event<>::Handler handler);
    Token AddOnDrawInputEnded(eng::Event<>::Handler handler);
    void RemoveOnDrawInputEnded(Token token);

    // Level and chunk position.
    void SetLevelIndex(int levelIndex);
    int GetLevelIndex() const { return _levelIndex; }
    int GetLevelDisplayNumber() const { return _levelDisplayNumber; }
    int GetLevelNumberForAnalytics() const { return _levelDisplayNumber; }
    void SetCurrentLevel(ChunkedLevel& level);
    // None until set, or once the level object is gone.
    ChunkedLevel* GetCurrentLevel() const { return _level.Get(); }
    // The chunk queries throw SessionDataException while no level is set.
    const ChunkInfo& GetCurrentChunkInfo() const;
    int GetCurrentChunkIndex() const { return _currentChunkIndex; }
    void SetCurrentChunkIndex(int chunkIndex);
    void IncCurrentChunkIndex();
    bool IsLastChunk() const;
    int GetStageNumber() const { return _stageNumber; }
    void IncStageNumber() { SetStageNumber(_stageNumber + 1); }
    bool IsLastStage() const;

    // Phase machine.
    void SetLassoPhaseState(LassoPhaseState state);
    void SetBorderPhaseState(BorderPhaseState state);
    GameState GetGameState() const { return _gameState; }
    // Reading the state of the phase that is not current logs an error and returns the stored value.
    LassoPhaseState GetLassoPhaseState() const;
    BorderPhaseState GetBorderPhaseState() const;
    bool IsLassoPhaseState(LassoPhaseState state) const;
    bool IsBorderPhaseState(BorderPhaseState state) const;

    // Goals and budgets.
    void SetBallsToWinAmount(int amount);
    int GetBallsToWinAmount() const { return _ballsToWinAmount; }
    void SetBigBallsOnStartAmount(int amount) { _bigBallsOnStartAmount = amount; }
    int GetBigBallsOnStartAmount() const { return _bigBallsOnStartAmount; }
    void SetLevelLinesCount(int count);
    int GetLevelLinesCount() const { return _levelLinesCount; }
    void ReduceLineCount();
    void SetPhysicsDeltaTimeRate(float value);
    float GetPhysicsDeltaTimeRate() const { return _physicsDeltaTimeRate; }

    // Input notifications.
    // The first failure of the attempt is kept; later ones (same-frame outcomes) are ignored.
    void SetLevelFailure(const LevelFailure& failure);
    bool HasLevelFailure() const { return _hasFailure; }
    const LevelFailure& GetLevelFailure() const { return _failure; }

    void SendInputEvent();
    void SendInputEndEvent();

private:
    eng::Event<int> OnLineReduced;
    eng::Event<> OnDrawInput;
    eng::Event<> OnDrawInputEnded;
    int _levelIndex = 0;
    int _levelDisplayNumber = 0;
    int _levelLinesCount = 0;
    int _bigBallsOnStartAmount = 0;
    int _ballsToWinAmount = 0;
    int _currentChunkIndex = 0;
    int _stageNumber = 1;
    float _physicsDeltaTimeRate = 1.0f;
    eng::Ref<ChunkedLevel> _level;
    GameState _gameState = GameState::LassoPhase;
    LassoPhaseState _lassoPhaseState = LassoPhaseState::Draw;
    BorderPhaseState _borderPhaseState = BorderPhaseState::Draw;
    LevelFailure _failure;
    bool _hasFailure = false;

public:
    eng::Event<GameState> OnGameStateChanged;
    eng::Event<LassoPhaseState> OnLassoPhaseStateChanged;
    eng::Event<> OnStateChanged;
    eng::Event<> OnChunkIndexChanged;
    eng::Event<int> OnBallsToWinAmountChanged;
    eng::Event<BorderPhaseState> OnBorderPhaseStateChanged;

private:
    void SetStageNumber(int stageNumber) { _stageNumber = stageNumber; }
    const ChunkedLevel& RequireLevel() const;
};

}  // namespace game
