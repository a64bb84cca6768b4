/*
 * Runs one attempt at a level, from building it to reloading the scene. Start creates the session
 * and the level, works out the ball numbers and enters at the lasso or at a saved border stage.
 * Other objects then report events here, and each handler moves the session's phase, sends
 * analytics and starts the camera; the camera's arrival advances the chunk index. The phase
 * together with _attemptClosed and _restartStarted decides which late reports are dropped. Physics
 * is stepped by hand from PhysicsStep.
 */
#include "game/flow/GameManager.h"
#include "game/session/LevelOutcome.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallsManager.h"
#include "game/balls/BigBall.h"
#include "game/balls/BigInactiveBall.h"
#include "game/balls/InactiveBallsGroup.h"
#include "game/balls/SmallBallStyle.h"
#include "game/border/BorderDrawController.h"
#include "game/border/CountLinesController.h"
#include "game/level/BorderChunk.h"
#include "game/level/BorderChunkIntermediateResultController.h"
#include "game/level/ChestKeyLevelPostProcessor.h"
#include "game/level/ChunkConnector.h"
#include "game/level/ChunkInfo.h"
#include "game/level/ChunkedLevel.h"
#include "game/level/ConnectorBallsCompressor.h"
#include "game/flow/FadeManager.h"
#include "game/flow/GameCameraController.h"
#include "game/services/HubkitApp.h"
#include "game/level/LassoChunk.h"
#include "game/level/LevelResultController.h"
#include "game/level/LevelsManager.h"
#include "game/session/SessionData.h"
#include "game/data/GameData.h"
#include "game/data/GameVisualData.h"
#include "game/finish/FinishCupsManager.h"
#include "game/finish/FinishTrigger.h"
#include "game/lasso/ILassoGameController.h"
#include "game/lasso/LassoChanger.h"
#include "game/lasso/LassoStartPoint.h"
#include "game/mechanics/Obstacle.h"
#include "game/services/AdsPlacements.h"
#include "game/services/AdsService.h"
#include "game/services/AnalyticsService.h"
#include "game/services/HapticService.h"
#include "game/services/SoundsManager.h"
#include "game/ui/StarManager.h"
#include "game/ui/KeysLayoutController.h"
#include "game/ui/ShopScreen.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinNavigationController.h"

namespace game {

namespace {
eng::Ref<GameManager> g_instance;

eng::phys::Physics2D* Physics() { return eng::phys::Physics2D::Current(); }
}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

GameManager* GameManager::Instance() { return g_instance.Get(); }

HapticService* GameManager::GetHapticService() const { return hapticService.Get(); }
StarManager* GameManager::GetStarManager() const { return starManager.Get(); }
SoundsManager* GameManager::GetSoundManager() const { return soundsManager.Get(); }
BallsManager* GameManager::GetBallsManager() const { return ballsManager.Get(); }
UIManager* GameManager::GetUiManager() const { return uiManager.Get(); }
FinishCupsManager* GameManager::GetFinishCupsManager() const { return finishCupsManager.Get(); }
ChestKeysRow* GameManager::GetChestKeysRow() const {
    UIManager* ui = uiManager.Get();
    return ui ? ui->keysLayout.Get() : nullptr;
}

// The shop and the settings cover the level while they are open.
std::vector<PlayContext::CoveringScreen> GameManager::GetCoveringScreens() const {
    // The entries point at events inside the screens themselves, so they must not outlive them. A
    // screen that does not exist adds no entry.
    std::vector<CoveringScreen> screens;
    UIManager* ui = GetUiManager();
    if (!ui) return screens;
    if (ShopScreen* shop = ui->GetShopScreen()) screens.push_back({&shop->OnShow, &shop->OnHide});
    if (SettingsPanel* settings = ui->GetSettingsPanel()) screens.push_back({&settings->OnShow, &settings->OnHide});
    return screens;
}
LevelsManager* GameManager::GetLevelsManager() const { return levelsManager.Get(); }
GameCameraController* GameManager::GetCameraController() const { return camController.Get(); }

void GameManager::OnCreate() {
    // The newest manager wins. Removing the older one first lets its OnDestroy clear g_instance
    // and restore the physics flag before this one sets both; in the other order that cleanup
    // would undo the setup.
    if (GameManager* other = g_instance.Get(); other && other != this) GetScene().DestroyImmediate(other->GetEntity());
    g_instance.Reset(this);
    _gameVisualData = std::make_unique<GameVisualData>(GameData::Inst());
    AdsService::ShowBanner();
    if (auto* physics = Physics()) {
        // PhysicsStep simulates by itself, so an automatic step on top would move the balls too
        // far.
        physics->SetAutoSimulate(false);
        physics->SetGravity({0, -8});
        // Continuous forces (fans, magnets, suction, accelerators) are added once per tick and act on
        // both simulation steps of it.
        physics->SetAutoClearForces(false);
    }
}

void GameManager::OnDestroy() {
    if (auto* physics = Physics()) physics->SetAutoClearForces(true);
    // The check keeps a manager that has already been replaced from clearing its successor's
    // entry.
    if (g_instance.Get() == this) g_instance.Reset();
}

void GameManager::Start() {
    GameData& data = GameData::Inst();
    const auto& config = HubkitApp::GetGameConfig();
    const int levelIndex = data.GetCurrentLevelIndex();
    if (levelIndex >= config.showRateUsAtLevelIndex && HubkitApp::HasSdk()) HubkitApp::Sdk().ShowRatingPrompt();

    _sessionData = std::make_unique<SessionData>();
    SessionData& session = *_sessionData;
    session.SetLevelIndex(levelIndex);
    session.SetLassoPhaseState(LassoPhaseState::Draw);

    SmallBallStyle::ReseedLooks();
    ChunkedLevel& level = levelsManager->InstantiateLevel(levelIndex);
    _currentLevel.Reset(&level);
    ChestKeyLevelPostProcessor::Process(level, levelIndex);
    session.SetCurrentLevel(level);
    // Every part of the scene that plays in the level gets its context before it starts: the level's
    // (and a lasso-only level's finish, which stands beside it), the balls registry, the drawing.
    for (eng::Entity* root : std::vector<eng::Entity*>(GetScene().Roots())) HandTo(*root);

    // Must precede the finish's Init, which reads the target from the session and would switch its
    // counter off on a target of zero.
    SetupBallsToWinAndBallsSpawnAmount(level, session);

    if (FinishTrigger* finish = level.GetFinishTrigger()) finish->Init(*this);
    for (const ChunkInfo& info : level.GetChunksInfo())
        if (BorderChunk* chunk = info.GetBorderChunk()) chunk->Init(*ballsManager);

    const ChunkInfo& first = session.GetCurrentChunkInfo();
    // A chunk authored with no lines still gets one to draw.
    if (BorderChunk* chunk = first.GetBorderChunk()) session.SetLevelLinesCount(std::max(1, chunk->linesCount));
    CreateIntermediateResultControllerIfNeeded();
    _levelResultController = std::make_unique<LevelResultController>(*this, level);

    if (camController) camController->Init(*this);
    if (borderDrawController) borderDrawController->Init(session);
    if (countLinesController) countLinesController->Init(*this);
    if (uiManager) uiManager->Init(session);
    if (hapticService) hapticService->Initialize();

    SetPositionIterations(LassoPositionIterations);
    AnalyticsService::Instance().TrackLevelStart(session.GetLevelNumberForAnalytics());
    TrackChunkStart();

    // The saved stage picks the entry. Without a lasso chunk it is the border chunk itself. With
    // one, 0 or less starts the drawing, 1 goes to the first border chunk either at once or by way
    // of SkipFirstPart, and 2 or more goes straight to that chunk.
    const int stage = data.GetStageIndexToStartLevel();
    if (!level.HasLassoChunk()) {
        StartFromBorderPart(std::max(0, stage));
    } else if (stage <= 0) {
        if (lassoChanger) {
            lassoChanger->Init(session, *this);
            _lassoGameController = lassoChanger->CreateLassoGameController();
        }
    } else if (stage == 1) {
        if (config.IsImmediateTransferToSecondPart())
            StartFromBorderPart(1);
        else
            SkipFirstPart();
    } else {
        StartFromBorderPart(stage);
    }

    if (!data.IsAppLoadedEventSent()) {
        data.SetAppLoadedEventSent();
        if (HubkitApp::HasSdk()) HubkitApp::Sdk().TrackApplicationLoaded();
    }
    if (starManager) starManager->Init();
    // Left to the end because the overlay blocks input until this call, so no touch reaches a
    // level that is still being set up.
    if (fadeManager) fadeManager->FadeOut(FadeDuration);
}

int GameManager::CountBigBallsOnStart(ChunkedLevel& level) {
    if (!level.HasLassoChunk()) return BigBallsWithoutLasso;
    std::vector<BigBall*> bigBalls;
    level.GetEntity().GetComponentsInChildren(bigBalls);
    int active = 0;
    for (BigBall* ball : bigBalls)
        if (ball->IsActiveAndEnabled()) ++active;
    // Never below one, because the ball budget is shared out by this number.
    return std::max(1, active);
}

// Works backwards from the balls wanted at the end to the balls needed at the start. Each border
// chunk takes off the inactive balls it contributes and then divides by its multiplier: from 200,
// a last chunk with 50 inactive balls and a multiplier of 2 leaves 75, and 15 inactive balls in
// the chunk before leave 60. On the way it records the inactive balls on their chunks, which the
// win target reads later.
int GameManager::EvalBallsBudget(ChunkedLevel& level) {
    int budget = BallsBudget;
    if (level.IsSoloLassoChunkedLevel()) return budget;
    const auto& chunks = level.GetChunksInfo();
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it) {
        BorderChunk* chunk = it->GetBorderChunk();
        if (!chunk) continue;
        for (InactiveBallsGroup* group : chunk->GetEntity().GetComponentsInChildren<InactiveBallsGroup>()) {
            std::vector<SmallBall*> balls = group->GetBalls();
            chunk->AddInactiveBallsOnChunk(balls);
            budget -= static_cast<int>(balls.size());
        }
        for (BigInactiveBall* big : chunk->GetEntity().GetComponentsInChildren<BigInactiveBall>()) {
            chunk->AddBigInactiveBallOnChunk(*big);
            budget -= big->ballsAmount;
        }
        // A multiplier of zero is skipped to avoid the division, and fractions are cut off, so the
        // budget rounds down while positive.
        if (chunk->IsBallsTargetMultiplierUsed() && chunk->GetBallsTargetMultiplier() > 0)
            budget = static_cast<int>(static_cast<float>(budget) / chunk->GetBallsTargetMultiplier());
    }
    return budget;
}

int GameManager::EvalSmallBallsPerBigBall(int budget, int bigBallsOnStart) {
    // The budget is first raised to MinBallsBudget, then split by whole-number division and capped
    // by MaxBallsInBigBall. Within those limits 100 balls over 3 big ones give 33 each.
    return std::min(MaxBallsInBigBall, std::max(MinBallsBudget, budget) / std::max(1, bigBallsOnStart));
}

int GameManager::EvalBallsToWin(int extraBalls, float multiplier, int ballsOnChunkStart, float firstStarCoeff) {
    // Just the arriving balls are multiplied, not the chunk's own extra ones: 10 extra, a
    // multiplier of 2, 50 arriving and a coefficient of 0.5 give 110 * 0.5 = 55.
    const float balls = static_cast<float>(extraBalls) + multiplier * static_cast<float>(ballsOnChunkStart);
    return static_cast<int>(std::trunc(balls * firstStarCoeff));
}

void GameManager::SetupBallsToWinAndBallsSpawnAmount(ChunkedLevel& level, SessionData& session) {
    const int bigBalls = CountBigBallsOnStart(level);
    session.SetBigBallsOnStartAmount(bigBalls);
    // The order matters: EvalBallsBudget fills in the inactive balls that the target below counts,
    // and SmallBallsCapacity must be set before it is multiplied. That capacity is static, so it
    // is shared by all big balls.
    const int budget = EvalBallsBudget(level);
    BigBall::SmallBallsCapacity = EvalSmallBallsPerBigBall(budget, bigBalls);
    TrySetActualWinBallsAmountForChunk(session, bigBalls * BigBall::SmallBallsCapacity);
}

void GameManager::TrySetActualWinBallsAmountForChunk(SessionData& session, int ballsOnChunkStart) {
    // These defaults stand for a lasso chunk, which has neither a multiplier nor inactive balls of
    // its own.
    float multiplier = 1.f;
    int extra = 0;
    if (BorderChunk* chunk = session.GetCurrentChunkInfo().GetBorderChunk()) {
        if (chunk->IsBallsTargetMultiplierUsed()) multiplier = chunk->GetBallsTargetMultiplier();
        extra = chunk->GetInactiveBallsAmountOnChunk();
    }
    session.SetBallsToWinAmount(
        EvalBallsToWin(extra, multiplier, ballsOnChunkStart, HubkitApp::GetGameConfig().firstStarCoeff));
}

void GameManager::CreateIntermediateResultControllerIfNeeded() {
    // The old controller is kept alive in the finished list but no longer updated. The move leaves
    // the active pointer empty, so on a lasso chunk or the last chunk Update has no intermediate
    // controller to run.
    if (_activeChunkResultController) _finishedChunkResultControllers.push_back(std::move(_activeChunkResultController));
    SessionData& session = *_sessionData;
    const ChunkInfo& info = session.GetCurrentChunkInfo();
    if (info.IsBorder() && !session.IsLastChunk())
        _activeChunkResultController = std::make_unique<BorderChunkIntermediateResultController>(
            *this, info, session.GetCurrentChunkIndex());

}

// Enters the level at a border chunk as if the earlier ones had been played: it creates the balls,
// reports the skipped stages as complete until the stage number passes k, and places the camera.
// An index past the end is cut to the last chunk; a target that is not a border chunk throws. The
// ball capacity must already have been set.
void GameManager::StartFromBorderPart(int chunkIndex) {
    SessionData& session = *_sessionData;
    ChunkedLevel& level = *_currentLevel;
    const int count = session.GetBigBallsOnStartAmount() * BigBall::SmallBallsCapacity;
    const int k = std::min(chunkIndex, level.GetChunksAmount() - 1);
    const ChunkInfo& target = level.GetChunkInfo(k);
    BorderChunk* targetChunk = target.GetBorderChunk();
    if (!targetChunk) throw std::logic_error("The chunk to start from is not a border chunk");

    BorderChunkOutput side;
    // The first border chunk of a level takes its balls on its own input side. A later one takes
    // them on the side where the chunk above lets them out, so chunk k - 1 must then be a border
    // chunk.
    bool fromTop = k == 0 || (k == 1 && level.HasLassoChunk());
    if (fromTop) {
        const int input = static_cast<int>(targetChunk->input);
        if (input < 0 || input > static_cast<int>(BorderChunkInput::Right)) throw std::out_of_range("input");
        // The two enums are converted by number, so their matching sides must keep equal values.
        // The check above rejects numbers outside the input's range.
        side = static_cast<BorderChunkOutput>(input);
    } else {
        side = level.GetChunkInfo(k - 1).GetBorderChunk()->output;
    }
    std::vector<SmallBall*> balls =
        ballsManager->InstantiateBallsForBorderPart(count, &level.GetEntity(), *targetChunk, side, !fromTop);

    while (session.GetStageNumber() <= k) TrackChunkComplete(true);

    MakeFirstPartObstaclesNotCollideWithBalls();
    if (lassoChanger)
        if (eng::Entity* draw = lassoChanger->LassoDrawObject()) draw->SetActive(false);
    SetPositionIterations(BorderPositionIterations);

    if (k > 0) {
        // The index is set to the chunk above because both calls that follow expect the one being
        // left: the camera derives its height from it, and TranslationToNextBorderStageFinished
        // raises it to k.
        session.SetCurrentChunkIndex(k - 1);
        if (camController) camController->TranslateToNextBorderStageImmediately();
        // The connector above chunk k: for a border chunk k-1 it is its outgoing one; after a lasso chunk
        // only the incoming connector of chunk k exists.
        if (ChunkConnector* connector = target.GetConnectorIn()) {
            // Stacked between the mouth's straight walls (connector y 0 to 6) and the box above them.
            if (!fromTop && connector->ballsLatch)
                BallsManager::StackInConnectorMouth(
                    balls, {connector->MouthCentreX(), connector->GetTransform().Position().y + MidStartStackBottom});
            // Stored before the arrival is handled, since that takes the number of arriving balls
            // from the connector and bases the new win target on it.
            connector->SetBallsCollected(static_cast<int>(balls.size()));
            connector->ActivateSafeTopColliders();
        }
        // Called by hand because the immediate camera move does not report its arrival.
        TranslationToNextBorderStageFinished();
    } else {
        session.SetBorderPhaseState(BorderPhaseState::Draw);
    }

    // Looked up after the index has reached k, so this is the connector leading into the chunk
    // about to be played. A chunk without one needs no compressor.
    if (ChunkConnector* connector = session.GetCurrentChunkInfo().GetConnectorIn()) {
        _entryCompressor = std::make_unique<ConnectorBallsCompressor>(*connector);
        _entryCompressor->Activate();
        _entryCompressor->AddBalls(balls);
    }
}

// Plays the lasso part out without the player: the big balls burst, the lasso's start point and
// drawing disappear, and the normal success path sends the camera down to the first border chunk.
void GameManager::SkipFirstPart() {
    ChunkedLevel& level = *_currentLevel;
    std::vector<BigBall*> bigBalls;
    level.GetEntity().GetComponentsInChildren(bigBalls);
    for (BigBall* ball : bigBalls) ball->Explode();
    if (LassoChunk* lasso = level.GetLassoChunk())
        if (LassoStartPoint* start = lasso->GetStartPoint()) start->Hide();
    if (lassoChanger)
        if (eng::Entity* draw = lassoChanger->LassoDrawObject()) draw->SetActive(false);
    MakeFirstPartObstaclesNotCollideWithBalls();
    OnLassoSuccessInternal();
}

void GameManager::MakeFirstPartObstaclesNotCollideWithBalls() {
    if (!_currentLevel) return;
    const int layer = eng::phys::Layers::NameToLayer("ObstacleNotActive");
    // A negative result means the layer name is unknown, and the obstacles then keep their layers.
    if (layer < 0) return;
    for (Obstacle* obstacle : _currentLevel->GetEntity().GetComponentsInChildren<Obstacle>(true))
        obstacle->SetLayerRecursively(layer);
}

void GameManager::SetPositionIterations(int iterations) {
    // Velocity iterations are passed back unchanged, as the lasso and border parts differ in
    // position iterations alone.
    if (auto* physics = Physics()) physics->SetIterations(physics->VelocityIterations(), iterations);
}

void GameManager::OnLassoSqueeze() { _sessionData->SetLassoPhaseState(LassoPhaseState::Squeeze); }

void GameManager::OnLassoFail() {
    // A failure does not set _attemptClosed itself, which leaves SkipLevel usable from the failed
    // state.
    if (_attemptClosed) return;
    if (hapticService) hapticService->MakeLight();
    _sessionData->SetLassoPhaseState(LassoPhaseState::Fail);
    LevelOutcome::OnFailed().Invoke(_sessionData->GetLevelNumberForAnalytics(), _sessionData->GetStageNumber());
    if (uiManager) uiManager->ShowFailPanel();
    TrackChunkFail();
    AnalyticsService::Instance().TrackLevelFail(_sessionData->GetLevelNumberForAnalytics());
    SetPositionIterations(BorderPositionIterations);
}

void GameManager::OnLassoSuccess() {
    if (_attemptClosed) return;
    OnLassoSuccessInternal();
}

void GameManager::OnLassoSuccessInternal() {
    SessionData& session = *_sessionData;
    const bool solo = _currentLevel->IsSoloLassoChunkedLevel();
    // In a solo lasso level no stage follows, so the stage number stays and the method ends before
    // the camera move; the win then comes through OnSoloLassoChunkWinConditionReached.
    TrackChunkComplete(!solo);
    session.SetLassoPhaseState(LassoPhaseState::Success);
    SetPositionIterations(BorderPositionIterations);
    if (solo) return;
    // Saved so that a reload resumes after the part already won: leaving chunk 0 stores 1, which
    // Start reads as its entry stage.
    GameData::Inst().SetStageIndexToStartLevel(session.GetCurrentChunkIndex() + 1);
    if (camController) camController->TranslateToNextBorderStage(LassoSuccessCameraDelay);
}

void GameManager::OnLatchRemoval() {
    if (camController) camController->TranslateToChunkFinish();
    // From here on the win and fail handlers accept reports; before this phase they return at
    // once.
    _sessionData->SetBorderPhaseState(BorderPhaseState::BallsFalling);
}

void GameManager::OnSoloLassoChunkWinConditionReached() {
    if (_attemptClosed) return;
    // Closed before the win is announced, so a second report during or after that cannot count the
    // level twice.
    _attemptClosed = true;
    LevelOutcome::OnWon().Invoke(_sessionData->GetLevelNumberForAnalytics(), 3);
    WinNavigationController::OnLevelCompleted(*this, 3);
}

void GameManager::OnBorderChunkWinConditionReached() {
    if (_attemptClosed || !_sessionData->IsBorderPhaseState(BorderPhaseState::BallsFalling)) return;
    SessionData& session = *_sessionData;
    // Leaving BallsFalling straight away makes any further win or fail report for this stage fall
    // through the check above.
    session.SetBorderPhaseState(BorderPhaseState::Success);
    const bool last = session.IsLastStage();
    // The stage number rises only if another stage follows, so after the final one it still names
    // the stage that was won.
    TrackChunkComplete(!last);
    if (last) {
        _attemptClosed = true;
        const int stars = starManager ? starManager->CurrentLevelStarCount() : 0;
        LevelOutcome::OnWon().Invoke(_sessionData->GetLevelNumberForAnalytics(), stars);
        WinNavigationController::OnLevelCompleted(*this, stars);
        return;
    }
    // Progress is saved before the camera starts, so a restart during the move already resumes at
    // the next chunk.
    GameData::Inst().SetStageIndexToStartLevel(session.GetCurrentChunkIndex() + 1);
    if (camController) camController->TranslateToNextBorderStage(0);
}

void GameManager::OnBorderFailConditionReached(const LevelFailure& failure) {
    if (_attemptClosed || _attemptDecided || !_sessionData->IsBorderPhaseState(BorderPhaseState::BallsFalling))
        return;
    // The reason is stored before the phase changes, so code that looks for it once the phase is
    // Fail finds it in the session.
    _sessionData->SetLevelFailure(failure);
    _sessionData->SetBorderPhaseState(BorderPhaseState::Fail);
    LevelOutcome::OnFailed().Invoke(_sessionData->GetLevelNumberForAnalytics(), _sessionData->GetStageNumber());
    if (uiManager) uiManager->ShowFailPanel();
    TrackChunkFail();
    AnalyticsService::Instance().TrackLevelFail(_sessionData->GetLevelNumberForAnalytics());
}

void GameManager::TranslationToNextBorderStageFinished() {
    SessionData& session = *_sessionData;
    // Taken as a copy, because the finished chunk is still needed after the index has moved on.
    const ChunkInfo finished = session.GetCurrentChunkInfo();
    session.IncCurrentChunkIndex();
    const ChunkInfo& next = session.GetCurrentChunkInfo();
    if (BorderChunk* chunk = next.GetBorderChunk()) session.SetLevelLinesCount(std::max(1, chunk->linesCount));
    // After a lasso chunk every ball of every big ball arrives: 2 big balls of 40 make 80. After a
    // border chunk it is the number its outgoing connector collected, or zero without a connector.
    int arriving = 0;
    if (finished.IsLasso())
        arriving = session.GetBigBallsOnStartAmount() * BigBall::SmallBallsCapacity;
    else if (ChunkConnector* out = finished.GetConnectorOut())
        arriving = out->GetBallsCollected();
    // Runs with the index already raised, so the multiplier and inactive balls come from the new
    // chunk. The target and the result controller are in place before the phase allows drawing
    // again.
    TrySetActualWinBallsAmountForChunk(session, arriving);
    CreateIntermediateResultControllerIfNeeded();
    session.SetBorderPhaseState(BorderPhaseState::Draw);
    TrackChunkStart();
}

void GameManager::OnHudRestartClick() {
    if (_attemptDecided || _restartStarted) return;
    RestartWithInterstitial(std::string(AdsPlacements::InterRestart), true);
}

void GameManager::RestartWithInterstitial(const std::string& placement, bool sendRestartEvent) {
    RestartInternal(sendRestartEvent, true, placement);
}

void GameManager::Restart(bool sendRestartEvent) { RestartInternal(sendRestartEvent, false, {}); }

void GameManager::RestartInternal(bool sendRestartEvent, bool showInterstitial, const std::string& placement) {
    if (_restartStarted) return;
    // The first restart wins and later requests return. Closing the attempt also drops win reports
    // and border failures that arrive during the fade.
    _restartStarted = true;
    _attemptClosed = true;
    if (showInterstitial) AdsService::ShowInterstitial(placement);
    // Nothing tweened may complete once a restart has begun (a pending camera move above all).
    eng::tw::KillAll();
    if (sendRestartEvent) AnalyticsService::Instance().TrackLevelRestart(_sessionData->GetLevelNumberForAnalytics());
    // Captures the engine and not this manager, so the reload does not depend on the manager when
    // the fade finally calls it.
    auto reload = [engine = GetScene().GetEngine()] {
        if (engine) engine->ReloadActiveScene();
    };

    // The fade is a routine rather than a tween and starts after KillAll, so it can finish and
    // trigger the reload. Without an overlay the reload follows at once.
    if (fadeManager)
        fadeManager->FadeIn(reload, 0, FadeDuration);
    else
        reload();
}

void GameManager::SkipLevel() {
    if (_attemptClosed || _attemptDecided) return;
    AnalyticsService::Instance().TrackLevelSkip(_sessionData->GetLevelNumberForAnalytics());
    // Raised before the restart, because the reloaded scene's Start reads the index to choose its
    // level.
    GameData::Inst().IncCurrentLevelIndex();
    Restart(true);
}

void GameManager::Update(float dt) {
    if (_levelResultController) _levelResultController->Update(dt);
    // Empty while a lasso chunk or the last chunk is current.
    if (_activeChunkResultController) _activeChunkResultController->Update(dt);
}

void GameManager::PhysicsStep(float fixedDt) {
    auto* physics = Physics();
    // The session is created in Start, so a step that comes earlier does nothing.
    if (!physics || !_sessionData) return;
    // The rate scales each of the two steps: 0.02 seconds at a rate of 0.5 gives two steps of
    // 0.01, the same time as the tick. A rate of 1 would simulate twice that.
    StepPhysicsTick(*physics, fixedDt * _sessionData->GetPhysicsDeltaTimeRate());
}

void GameManager::StepPhysicsTick(eng::phys::Physics2D& physics, float step) {
    physics.Simulate(step);
    physics.Simulate(step);
    physics.ClearForces();
}

void GameManager::TrackChunkStart() {
    const SessionData& s = *_sessionData;
    // The identifier joins level and stage number, such as 12_2 for the second stage of level 12.
    AnalyticsService::Instance().TrackLevelChunkStart(
        std::to_string(s.GetLevelNumberForAnalytics()) + "_" + std::to_string(s.GetStageNumber()), s.GetStageNumber());
}

void GameManager::TrackChunkComplete(bool incStage) {
    // Reported with the current number before it rises. StartFromBorderPart relies on the increase
    // to end its loop over skipped stages.
    AnalyticsService::Instance().TrackLevelChunkComplete(_sessionData->GetStageNumber());
    if (incStage) _sessionData->IncStageNumber();
}

void GameManager::TrackChunkFail() { AnalyticsService::Instance().TrackLevelChunkFail(_sessionData->GetStageNumber()); }

}  // namespace game
