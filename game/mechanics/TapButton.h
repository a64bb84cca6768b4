#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/IColliderPointerHandler.h"

namespace eng::audio {
class AudioSource;
}

namespace game {

// A world button the player taps while drawing: a press and a release without leaving its collider is a
// click.
class TapButton : public eng::Component, public eng::input::IColliderPointerHandler {
public:
    template <class B>
    static void Describe(B&) {}

    eng::Event<> OnButtonClickEvent;

    void PlaySound();
    bool IsDown() const { return _isDown; }

    void OnCreate() override;
    void OnColliderPointerDown() override { _isDown = true; }
    void OnColliderPointerExit() override { _isDown = false; }
    void OnColliderPointerUp(bool stillOver) override;

private:
    eng::audio::AudioSource* _audioSource = nullptr;
    bool _isDown = false;
};

}  // namespace game
