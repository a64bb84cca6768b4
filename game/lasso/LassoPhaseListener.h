#pragma once

namespace game {

// Receives the lasso outcomes (the game manager).
class LassoPhaseListener {
public:
    virtual ~LassoPhaseListener() = default;
    virtual void OnLassoSqueeze() = 0;
    virtual void OnLassoFail() = 0;
    virtual void OnLassoSuccess() = 0;
};

}  // namespace game
