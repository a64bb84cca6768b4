#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/session/PlayContext.h"

namespace eng::gfx {
class Animator;
}

namespace game {

class SessionData;

// A warning that plays while the player has not started drawing in its phase (the lasso, or any border
// stage), steps aside while the shop or the settings cover the level, and goes for good at the first
// draw touch.
class TutorDanger : public eng::Component, public PlayContextUser {
public:
    bool forLassoPart = false;
    eng::Ref<eng::gfx::Animator> animator;

    template <class B>
    static void Describe(B& b) {
        b.Field("forLassoPart", &TutorDanger::forLassoPart).Field("animator", &TutorDanger::animator);
    }

    void Start() override;
    void OnDestroy() override;

    bool IsActive() const { return _active; }

private:
    void Check();
    void Show();
    void Hide();
    void OnCovered();
    void OnUncovered();

    SessionData* _sessionData = nullptr;
    bool _active = false;
    bool _hiddenForGood = false;
    eng::Subscription _stateChanged;
    eng::Subscription _drawInput;
    std::vector<eng::Subscription> _covers;
};

}  // namespace game
