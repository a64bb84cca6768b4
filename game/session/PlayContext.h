#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng {
class Entity;
}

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
// answers to what they report. The game manager provides it for the level it runs and hands it to every
// part of the level when it assembles it, so the subsystems stand below the flow.
class PlayContext {
public:
    // A screen that covers the level while it is open (the shop, the settings panel).
    struct CoveringScreen {
        eng::Event<>* onShow = nullptr;
        eng::Event<>* onHide = nullptr;
    };

    // A weak handle to a context: null once the object providing it is freed.
    class Handle {
    public:
        Handle() = default;
        explicit Handle(PlayContext& context) : _context(&context), _life(context.Provider().Life()) {}
        PlayContext* Get() const {
            const auto life = _life.lock();
            return life && !life->freed ? _context : nullptr;
        }

    private:
        PlayContext* _context = nullptr;
        std::weak_ptr<eng::ObjectLife> _life;
    };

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

    // The object providing the context (the game manager's component): what lives as long as the level.
    virtual const eng::Object& Provider() const = 0;

    // The line budget reached 0 and the latch of the current chunk is gone.
    virtual void OnLatchRemoval() = 0;
    // The last stage's target is reached: the win stands.
    virtual void OnWinTargetReached() = 0;
    virtual void OnBorderChunkWinConditionReached() = 0;
    virtual void OnSoloLassoChunkWinConditionReached() = 0;
    virtual void OnBorderFailConditionReached(const LevelFailure& failure) = 0;
    // The lasso broke: the first part's obstacles stop colliding with the balls.
    virtual void MakeFirstPartObstaclesNotCollideWithBalls() = 0;

    // Hands this context to every part under root that plays in one, inactive ones too.
    void HandTo(eng::Entity& root);

protected:
    PlayContext() = default;
    ~PlayContext() = default;
    PlayContext(const PlayContext&) = delete;
    PlayContext& operator=(const PlayContext&) = delete;
};


// A part of a level that plays in a context (a component mixes it in). The level's assembly hands the
// context to every part of the level before they start; a part that creates others during play hands
// its own on to them (HandContextTo). Without a context (a scene with no level running) every getter
// answers null.
class PlayContextUser {
public:
    virtual ~PlayContextUser() = default;

    // Keeps the context; a new one is announced to OnPlayContext.
    void SetPlayContext(PlayContext& context);
    PlayContext* Context() const { return _context.Get(); }

protected:
    // The part has a context now (it is handed after the part's creation, before it starts).
    virtual void OnPlayContext(PlayContext&) {}

    SessionData* ContextSession() const;
    HapticService* ContextHaptics() const;
    // Hands this part's context on to the parts under what it created.
    void HandContextTo(eng::Entity& created) const;

private:
    PlayContext::Handle _context;
};

}  // namespace game
