#pragma once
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
    void PlayBalls(float) { ++_knockCount; }
    void PlayArcanoid() { ++_arcanoidCount; }
    void PlayBubblesPop() { ++_bubblesPopCount; }

    // The clip on the game-state channel ("" when it is idle) and whether it loops.
    const std::string& GetGameStateClip() const { return _gameStateClip; }
    bool IsGameStateLooping() const { return _looping; }
    int GetPopCount() const { return _popCount; }
    int GetKnockCount() const { return _knockCount; }
    int GetArcanoidCount() const { return _arcanoidCount; }
    int GetBubblesPopCount() const { return _bubblesPopCount; }

private:
    void PlayOnce(const char* clip);

    std::string _gameStateClip;
    bool _looping = false;
    int _popCount = 0;
    int _knockCount = 0;
    int _arcanoidCount = 0;
    int _bubblesPopCount = 0;
};

}  // namespace game
