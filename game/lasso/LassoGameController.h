/*
 * Declares the hub between drawing, rope and logic. The draw controller hands it a path through
 * ILassoGameController, and the rope and the logic report back through the same interface.
 * Authored references supply the working parts, while Init supplies the objects that belong to the
 * session.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/border/VolumeLineRenderer.h"
#include "game/lasso/ILassoGameController.h"
#include "game/lasso/LassoGenerator.h"
#include "game/lasso/LassoLogic.h"
#include "game/lasso/LassoObject.h"
#include "game/services/SoundsManager.h"

namespace game {

class LassoDrawController;
class LassoLogic;
class LassoGenerator;
class LassoObject;
class LassoPhaseListener;
class SessionData;
class SoundsManager;
class VolumeLineRenderer;

// Turns a drawn path into a rope, relays the outcomes and guards each of them by the lasso state.
class LassoGameController : public eng::Component, public ILassoGameController {
public:
    // CreateLasso does nothing unless both this and lassoLogic are set.
    eng::Ref<LassoGenerator> lassoGenerator;
    eng::Ref<LassoLogic> lassoLogic;
    // Shows the loop while it is being drawn; it is passed on to the draw controller.
    eng::Ref<VolumeLineRenderer> volumeLineRenderer;
    eng::Ref<eng::Entity> lassoAnchorPinTemplate;
    // Optional template that Init instantiates under this entity.
    eng::Ref<eng::Entity> particleSystem;

    template <class B>
    static void Describe(B& b) {
        b.Field("lassoGenerator", &LassoGameController::lassoGenerator)
            .Field("lassoLogic", &LassoGameController::lassoLogic)
            .Field("volumeLineRenderer", &LassoGameController::volumeLineRenderer)
            .Field("lassoAnchorPinTemplate", &LassoGameController::lassoAnchorPinTemplate)
            .Field("particleSystem", &LassoGameController::particleSystem);
    }

    void Init(SessionData& sessionData, LassoPhaseListener& listener, LassoDrawController& drawController,
              SoundsManager* soundsManager);

    void CreateLasso(const std::vector<eng::Vec2>& path) override;
    void OnLassoReachedMinSegments() override;
    // A position cuts the rope at its nearest element and fails the attempt, while the bool
    // overload opens it in the middle and may report success.
    void BreakLasso(eng::Vec3 criticalPoint) override;
    void FailLassoWithoutBreak(FailReason reason) override;
    void BreakLasso(bool success) override;
    LassoLogic* GetLassoLogic() override;
    void StopSqueezeLasso(bool didLassoFail) override;

    LassoObject* GetActiveLasso() const { return _activeLasso.Get(); }

private:
    bool IsSqueeze() const;

    // Empty until CreateLasso succeeds, which is how StopSqueezeLasso knows that there is no rope
    // yet.
    eng::Ref<LassoObject> _activeLasso;
    // Listener and session are plain pointers set by Init, so both objects must outlive their use
    // here.
    LassoPhaseListener* _listener = nullptr;
    SessionData* _sessionData = nullptr;
    eng::Ref<SoundsManager> _soundsManager;
};

}  // namespace game
