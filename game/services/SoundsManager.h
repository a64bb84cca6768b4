#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Scene;
}

namespace game {

// The game's sound events. Only the events of the lasso and the balls are here, on the game-state channel
// they share; the channel remembers its clip so the busy rule can be applied when audio plays it.
class SoundsManager : public eng::Component {
public:
    // The game manager's, else the first one in the scene.
    static SoundsManager* Find(eng::Scene& scene);

    void StartTighten();
    void StopTighten();
    void RipRope();
    void FailureState();
    void BurstBalls(bool alwaysPlay);
    void PopBalls() { ++_popCount; }
    // A drawn line is cut (once per physics step while a saw presses on it).
    void PlayBorderDestroy() { ++_borderDestroyCount; }
    // Calls back after `delay` seconds of game time, on this manager.
    void SoundDelayWait(float delay, std::function<void()> callback);
    // The player's sound switch (on without player data).
    static bool IsSound();
    void PlayBalls(float) { ++_knockCount; }

    // The clip on the game-state channel ("" when it is idle) and whether it loops.
    const std::string& GetGameStateClip() const { return _gameStateClip; }
    bool IsGameStateLooping() const { return _looping; }
    int GetPopCount() const { return _popCount; }
    int GetKnockCount() const { return _knockCount; }
    int GetBorderDestroyCount() const { return _borderDestroyCount; }

private:
    void PlayOnce(const char* clip);

    std::string _gameStateClip;
    bool _looping = false;
    int _popCount = 0;
    int _knockCount = 0;
    int _borderDestroyCount = 0;
};

}  // namespace game
