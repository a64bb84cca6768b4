#pragma once
#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::gfx {
class Renderer;
}

namespace game {

class TapButton;
class TapObservableComponent;

// A pin the player pulls out with a tap, once, while still drawing; when the chunk's balls start to fall
// its button greys and it can no longer be pulled.
class InteractPin : public eng::Component {
public:
    enum class Side { Right = 0, Left = 1 };
    static constexpr float PullDistanceTime = 20.f;

    float size = 1;
    eng::Ref<TapButton> tapButton;
    eng::Ref<eng::gfx::Renderer> buttonRenderer;
    eng::Ref<eng::Entity> pinObject;
    Side currentSide = Side::Right;
    float deltaShift = 20;

    template <class B>
    static void Describe(B& b) {
        b.Field("size", &InteractPin::size)
            .Field("tapButton", &InteractPin::tapButton)
            .Field("buttonRenderer", &InteractPin::buttonRenderer)
            .Field("pinObject", &InteractPin::pinObject)
            .Field("currentSide", &InteractPin::currentSide)
            .Field("deltaShift", &InteractPin::deltaShift);
    }

    bool IsPulled() const { return _pulled; }
    bool IsLocked() const { return !_pull.Active() && !_pulled; }

    void OnCreate() override;

private:
    void Pull();
    void Lock();
    void GreyButton();

    TapObservableComponent* _tapObservableComponent = nullptr;
    eng::Subscription _pull;
    eng::Subscription _activation;
    bool _pulled = false;
};

}  // namespace game

LASSODROP_ENUM_NAMES(game::InteractPin::Side, "Right", "Left");
