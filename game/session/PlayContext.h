#pragma once
#include <vector>

#include "engine/core/Event.h"

namespace game {

class BallsManager;
class ChestKeysRow;
class FinishCupsManager;
class GameCameraController;
class HapticService;
class SessionData;
class SoundsManager;
class StarManager;
struct LevelFailure;

// What the play subsystems (balls, border, mechanics, lasso, finish) and the level assembly reach during
// play: the session, the balls registry, haptics, sounds, stars, the camera and the cups, and the flow's
// answers to what they report. The game manager provides it for the level it runs, so the subsystems
// stand below the flow instead of looking up the game manager.
class PlayContext {
public:
    // A screen that covers the level while it is open (the shop, the settings panel).
    struct CoveringScreen {
        eng::Event<>* onShow = nullptr;
        eng::Event<>* onHide = nullptr;
    };

    // The context of the level being played, or none (no game scene, or before it is set up).
    static PlayContext* Current();

    // Null before the level is assembled.
    virtual SessionData* GetSession() const = 0;
    virtual BallsManager* GetBallsManager() const = 0;
    virtual HapticService* GetHapticService() const = 0;
    virtual SoundsManager* GetSoundManager() const = 0;
    virtual StarManager* GetStarManager() const = 0;
    virtual GameCameraController* GetCameraController() const = 0;
    virtual FinishCupsManager* GetFinishCupsManager() const = 0;
    // The heads-up key row, when the scene has one.
    virtual ChestKeysRow* GetChestKeysRow() const { return nullptr; }
    // The covering screens the scene has; none by default.
    virtual std::vector<CoveringScreen> GetCoveringScreens() const { return {}; }

    // The line budget reached 0 and the latch of the current chunk is gone.
    virtual void OnLatchRemoval() = 0;
    virtual void OnBorderFailConditionReached(const LevelFailure& failure) = 0;
    // The lasso broke: the first part's obstacles stop colliding with the balls.
    virtual void MakeFirstPartObstaclesNotCollideWithBalls() = 0;

protected:
    PlayContext() = default;
    ~PlayContext();
    PlayContext(const PlayContext&) = delete;
    PlayContext& operator=(const PlayContext&) = delete;
    // Makes this the current context (the provider's creation) / stops being it (its destruction).
    void MakeCurrent();
    void StopBeingCurrent();
};

}  // namespace game
