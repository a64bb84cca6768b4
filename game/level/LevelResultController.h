#pragma once
#include "engine/core/Object.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/level/BallsSettleWatch.h"
#include "game/session/PlayContext.h"

namespace game {

class BallsManager;
class BorderChunk;
class ChunkedLevel;
class FinishTrigger;
class SessionData;

// Decides how the last stage ends: won once enough balls are in the finish and the rest settled (or the
// grace time ran out), lost when the target is out of reach or every ball lay still for 3 s.
class LevelResultController {
public:
    static constexpr float MaxBallsSettledDuration = 3.0f;
    static constexpr float SettledBandBelowFinish = 10.0f;
    static constexpr float SpeedUpRate = 2.0f;
    static constexpr float SpeedUpDuration = 0.5f;

    // Watches the last stage of the level with the context's session and balls; reports to the context.
    LevelResultController(PlayContext& context, ChunkedLevel& level);
    void Update(float dt);
    bool IsActive() const { return _active; }
    bool IsSpeedUpActivated() const { return _speedUpActivated; }
    float GetBallsSettledDuration() const { return _ballsSettledDuration; }

private:
    void CheckActivity();
    bool IsTargetImpossible(int collected) const;
    bool AreBallsSettled() const;
    void StartSpeedUp();
    void StopSpeedUp();

    PlayContext::Handle _context;
    eng::Ref<BallsManager> _ballsManager;
    SessionData* _sessionData;

    eng::Ref<ChunkedLevel> _level;
    int _winBallsAmount = 0;
    bool _active = false;
    float _ballsSettledDuration = 0;
    float _finishedDelay = 0;
    bool _speedUpActivated = false;
    bool _isTargetChunkBorder = false;
    eng::Ref<BorderChunk> _targetBorderChunk;
    eng::tw::Tween _speedUpTween;
    BallsSettleWatch _settleWatch;
    eng::Subscription _stateSubscription;
};

}  // namespace game
