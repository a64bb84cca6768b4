/*
 * Declares the judge of a squeezing lasso. Init binds it to one rope and sorts the balls, Update
 * looks for success, and ProcessMinSegmentsReached settles the matter when the rope cannot get
 * shorter.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/balls/BigBall.h"
#include "game/session/PlayContext.h"

namespace game {

class BigBall;
class LassoObject;
class SessionData;
class ILassoGameController;

// Watches the enclosed big balls while the rope squeezes and decides success.
class LassoLogic : public eng::Component, public PlayContextUser {
public:
    static constexpr float FailureStateDelay = 0.5f;
    static constexpr float StartPointSuccessDelay = 0.5f;

    void Init(LassoObject& rope, SessionData& sessionData, ILassoGameController& controller);
    eng::Vec3 GetAnchor() const { return anchor; }
    void ProcessMinSegmentsReached();

    int GetBallsInsideAmount() const { return static_cast<int>(_ballsInsideLasso.size()); }
    int GetBallsOutsideAmount() const { return static_cast<int>(_ballsOutsideLasso.size()); }
    bool IsActive() const { return _active; }

    void Update(float dt) override;

    // World position of the pin at Init, or of the rope itself if it has no pin.
    eng::Vec3 anchor{};

private:
    // Every enclosed ball still lies inside the rope as it is now.
    bool AreBallsHeld() const;
    void FinishWithBurst();
    void OnBallExploded();
    void ShowOutsideFailure();

    // Both lists are filled by Init and not re-sorted later, so a ball that slips out still counts
    // as inside here; AreBallsHeld checks where it really is.
    std::vector<eng::Ref<BigBall>> _ballsInsideLasso;
    std::vector<eng::Ref<BigBall>> _ballsOutsideLasso;
    // Set by the first explosion, so that a burst of several balls reports one result.
    bool _explosionHandled = false;
    SessionData* _sessionData = nullptr;
    ILassoGameController* _controller = nullptr;
    eng::Ref<LassoObject> _rope;
    bool _active = false;
};

}  // namespace game
