#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/input/IPointerHandler.h"

namespace game {

// A backdrop that reports taps on it (closing a screen by tapping beside its window).
class BackgroundClickHandler : public eng::Component, public eng::input::IPointerHandler {
public:
    std::function<void()> onClick;

    template <class B>
    static void Describe(B&) {}

    void OnPointerClick(const eng::input::PointerEventData&) override {
        if (onClick) onClick();
    }
};

}  // namespace game
