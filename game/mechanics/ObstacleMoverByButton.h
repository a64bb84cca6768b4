#pragma once
#include "engine/render/Renderer.h"
#include "game/mechanics/ObstacleMover.h"

namespace game {

class TapButton;
class TapObservableComponent;

// A mover the player runs with a tap while drawing: each tap sends the obstacle to the other end of its
// path. Once the balls fall the button is locked (a run under way completes).
class ObstacleMoverByButton : public ObstacleMover {
public:
    eng::Ref<TapButton> tapButton;
    eng::Ref<eng::gfx::Renderer> buttonRenderer;
    eng::Ref<eng::Entity> arrows;

    template <class B>
    static void Describe(B& b) {
        ObstacleMover::Describe(b);
        b.Field("tapButton", &ObstacleMoverByButton::tapButton)
            .Field("buttonRenderer", &ObstacleMoverByButton::buttonRenderer)
            .Field("arrows", &ObstacleMoverByButton::arrows);
    }

    void OnClick();
    bool IsLocked() const { return _locked; }

    void OnCreate() override;
    void PhysicsStep(float fixedDt) override;

protected:
    void RegisterPhysicsHandlers() override;

private:
    eng::Ref<TapObservableComponent> _tapObservableComponent;
    eng::Subscription _clickSubscription;
    eng::Subscription _activateSubscription;
    bool _locked = false;
};

}  // namespace game
