#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/IPointerHandler.h"

namespace game {

// The hidden way to the debug overlay, in every build: five taps on this invisible corner within two
// seconds of real time switch the overlay on or off. LASSODROP_DEBUG_UI=1 shows it from the start.
class DebugGesture : public eng::Component, public eng::input::IPointerHandler {
public:
    static constexpr int Taps = 5;
    static constexpr float Window = 2.f;

    eng::Ref<eng::Entity> overlay;

    template <class B>
    static void Describe(B& b) {
        b.Field("overlay", &DebugGesture::overlay);
    }

    void OnCreate() override;
    void OnPointerClick(const eng::input::PointerEventData&) override;

private:
    int _taps = 0;
    float _firstTap = 0;
};

}  // namespace game
