#pragma once
#include "engine/core/Component.h"
#include "game/session/PlayContext.h"
#include "game/session/SessionData.h"

namespace game::test {

// The play context of a scene without a game manager: the test's session and no other subsystem; what
// it is told is counted.
class SessionPlayContext final : public eng::Component, public PlayContext {
public:
    SessionData* session = nullptr;
    int latchRemovals = 0;
    int failures = 0;

    SessionData* GetSession() const override { return session; }
    BallsManager* GetBallsManager() const override { return nullptr; }
    HapticService* GetHapticService() const override { return nullptr; }
    SoundsManager* GetSoundManager() const override { return nullptr; }
    StarManager* GetStarManager() const override { return nullptr; }
    GameCameraController* GetCameraController() const override { return nullptr; }
    FinishCupsManager* GetFinishCupsManager() const override { return nullptr; }
    const eng::Object& Provider() const override { return *this; }
    void OnLatchRemoval() override { ++latchRemovals; }
    void OnWinTargetReached() override {}
    void OnBorderChunkWinConditionReached() override {}
    void OnSoloLassoChunkWinConditionReached() override {}
    void OnBorderFailConditionReached(const LevelFailure&) override { ++failures; }
    void MakeFirstPartObstaclesNotCollideWithBalls() override {}
};

}  // namespace game::test
