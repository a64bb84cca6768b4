#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/IColliderPointerHandler.h"

namespace game {

// A button in the level: a press and release without leaving its collider is a click.
class TapButton : public eng::Component, public eng::input::IColliderPointerHandler {
public:
    eng::Event<> OnButtonClickEvent;

    template <class B>
    static void Describe(B&) {}

    // Plays the button's audio source when sound is on.
    void PlaySound();
    void Click() { OnButtonClickEvent.Invoke(); }

    void OnColliderPointerDown() override { _isDown = true; }
    void OnColliderPointerExit() override { _isDown = false; }
    void OnColliderPointerUp(bool stillOver) override;

private:
    bool _isDown = false;
};

}  // namespace game
