#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/BorderChunkOutput.h"
#include "game/session/LevelFailure.h"
#include "game/lasso/LassoPhaseListener.h"
#include "game/session/PlayContext.h"

namespace eng::phys {
class Physics2D;
}

namespace game {

class BallsManager;
class BorderChunk;
class BorderChunkIntermediateResultController;
class BorderDrawController;
class ChunkInfo;
class ChunkedLevel;
class CountLinesController;
class FadeManager;
class FinishCupsManager;
class GameCameraController;
class GameVisualData;
class HapticService;
class ILassoGameController;
class LassoChanger;
class LevelResultController;
class LevelsManager;
class SessionData;
class SmallBall;
class SoundsManager;
class StarManager;
class UIManager;

// Runs one level attempt in the game scene: assembles the level, sizes the balls and the targets,
// wires the controllers to the session, steps the physics, and reacts to every outcome. Restart, skip
// and next level reload the scene.
class GameManager : public eng::Component, public LassoPhaseListener, public PlayContext {
public:
    static constexpr int BallsBudget = 240;
    static constexpr int MinBallsBudget = 30;
    static constexpr int MaxBallsInBigBall = 60;
    static constexpr int BigBallsWithoutLasso = 3;
    static constexpr int LassoPositionIterations = 8;
    static constexpr int BorderPositionIterations = 3;
    static constexpr float FadeDuration = 0.5f;
    static constexpr float LassoSuccessCameraDelay = 1.0f;
    // A start in the middle of a level stacks its balls from this height over the connector's origin.
    static constexpr float MidStartStackBottom = 0.4f;

    eng::Ref<CountLinesController> countLinesController;
    eng::Ref<UIManager> uiManager;
    eng::Ref<SoundsManager> soundsManager;
    eng::Ref<GameCameraController> camController;
    eng::Ref<LassoChanger> lassoChanger;
    eng::Ref<BorderDrawController> borderDrawController;
    eng::Ref<BallsManager> ballsManager;
    eng::Ref<FinishCupsManager> finishCupsManager;
    eng::Ref<LevelsManager> levelsManager;
    eng::Ref<HapticService> hapticService;
    eng::Ref<StarManager> starManager;
    eng::Ref<FadeManager> fadeManager;

    template <class B>
    static void Describe(B& b) {
        b.Field("countLinesController", &GameManager::countLinesController)
            .Field("uiManager", &GameManager::uiManager)
            .Field("soundsManager", &GameManager::soundsManager)
            .Field("camController", &GameManager::camController)
            .Field("lassoChanger", &GameManager::lassoChanger)
            .Field("borderDrawController", &GameManager::borderDrawController)
            .Field("ballsManager", &GameManager::ballsManager)
            .Field("finishCupsManager", &GameManager::finishCupsManager)
            .Field("levelsManager", &GameManager::levelsManager)
            .Field("hapticService", &GameManager::hapticService)
            .Field("starManager", &GameManager::starManager)
            .Field("fadeManager", &GameManager::fadeManager);
    }

    GameManager();
    ~GameManager() override;

    // The live game manager of the game scene, or none (for the flow and the screens; the play
    // subsystems get the manager's PlayContext when the level is assembled).
    static GameManager* Instance();

    // Runs after every other per-step hook of the tick.
    int ExecutionOrder() const override { return 1000000; }
    void OnCreate() override;
    void Start() override;
    void Update(float dt) override;
    void PhysicsStep(float fixedDt) override;
    void OnDestroy() override;

    HapticService* GetHapticService() const override;
    StarManager* GetStarManager() const override;
    ILassoGameController* GetLassoGameController() const { return _lassoGameController; }
    SoundsManager* GetSoundManager() const override;
    BallsManager* GetBallsManager() const override;
    SessionData& GetSessionData() const { return *_sessionData; }
    SessionData* GetSession() const override { return _sessionData.get(); }
    GameCameraController* GetCameraController() const override;
    GameVisualData* GetGameVisualData() const { return _gameVisualData.get(); }
    ChunkedLevel* GetLevelInfo() const { return _currentLevel.Get(); }
    UIManager* GetUiManager() const;
    FinishCupsManager* GetFinishCupsManager() const override;
    ChestKeysRow* GetChestKeysRow() const override;
    std::vector<CoveringScreen> GetCoveringScreens() const override;
    LevelsManager* GetLevelsManager() const;
    BorderChunkIntermediateResultController* GetActiveChunkResultController() const {
        return _activeChunkResultController.get();
    }
    // Set once the attempt is won, skipped or restarting: later outcomes are ignored.
    bool IsAttemptClosed() const { return _attemptClosed; }
    // Set once the last stage's target is reached: the win stands, the HUD restart and skip no longer act.
    bool IsAttemptDecided() const { return _attemptDecided; }
    void OnWinTargetReached() override { _attemptDecided = true; }
    const eng::Object& Provider() const override { return *this; }

    // Lasso outcomes.
    void OnLassoSqueeze() override;
    void OnLassoFail() override;
    void OnLassoSuccess() override;
    // The line budget reached 0 and the latch of the current chunk is gone.
    void OnLatchRemoval() override;
    void OnSoloLassoChunkWinConditionReached() override;
    void OnBorderChunkWinConditionReached() override;

    void OnBorderFailConditionReached(const LevelFailure& failure) override;
    void TranslationToNextBorderStageFinished();
    void MakeFirstPartObstaclesNotCollideWithBalls() override;

    // The HUD restart button: acts once, and not once the attempt is decided.
    void OnHudRestartClick();
    void RestartWithInterstitial(const std::string& placement, bool sendRestartEvent);
    void Restart(bool sendRestartEvent);
    void RestartInternal(bool sendRestartEvent, bool showInterstitial, const std::string& placement);
    void SkipLevel();

    // Ball sizing rules.
    // Small balls per big ball = min(60, max(30, budget) / big balls).
    // One physics tick of the game: two simulation steps; forces added during the tick act on both.
    static void StepPhysicsTick(eng::phys::Physics2D& physics, float step);
    static int EvalSmallBallsPerBigBall(int budget, int bigBallsOnStart);
    // trunc((extra + multiplier x arriving) x coefficient), in single precision.
    static int EvalBallsToWin(int extraBalls, float multiplier, int ballsOnChunkStart, float firstStarCoeff);
    // The budget left after the border chunks' inactive balls and target multipliers (registers them too).
    static int EvalBallsBudget(ChunkedLevel& level);
    static int CountBigBallsOnStart(ChunkedLevel& level);

private:
    void SetupBallsToWinAndBallsSpawnAmount(ChunkedLevel& level, SessionData& session);
    void TrySetActualWinBallsAmountForChunk(SessionData& session, int ballsOnChunkStart);
    void CreateIntermediateResultControllerIfNeeded();
    void StartFromBorderPart(int chunkIndex);
    void SkipFirstPart();
    void OnLassoSuccessInternal();
    void SetPositionIterations(int iterations);
    void TrackChunkStart();
    void TrackChunkComplete(bool incStage);
    void TrackChunkFail();

    std::unique_ptr<LevelResultController> _levelResultController;
    std::unique_ptr<BorderChunkIntermediateResultController> _activeChunkResultController;
    std::vector<std::unique_ptr<BorderChunkIntermediateResultController>> _finishedChunkResultControllers;
    std::unique_ptr<class ConnectorBallsCompressor> _entryCompressor;
    eng::Ref<ChunkedLevel> _currentLevel;
    std::unique_ptr<GameVisualData> _gameVisualData;
    std::unique_ptr<SessionData> _sessionData;
    ILassoGameController* _lassoGameController = nullptr;
    bool _attemptClosed = false;
    bool _attemptDecided = false;
    bool _restartStarted = false;
};

}  // namespace game
