#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/session/LevelFailure.h"

namespace game {

class LassoLogic;

// The lasso controller as the rope, the obstacles and the game manager see it.
class ILassoGameController {
public:
    virtual ~ILassoGameController() = default;
    virtual void CreateLasso(const std::vector<eng::Vec2>& path) = 0;
    virtual void OnLassoReachedMinSegments() = 0;
    virtual void BreakLasso(eng::Vec3 criticalPoint) = 0;
    virtual void FailLassoWithoutBreak(FailReason reason) = 0;
    virtual void BreakLasso(bool success) = 0;
    virtual LassoLogic* GetLassoLogic() = 0;
    virtual void StopSqueezeLasso(bool didLassoFail) = 0;
};

}  // namespace game
