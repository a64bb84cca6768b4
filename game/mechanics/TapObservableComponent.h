#pragma once
#include "game/mechanics/TapObservable.h"

namespace game {

// A tap notification a mechanic fires when the player uses it; one listener, each set replaces it.
class TapObservableComponent : public TapObservable {
public:
    template <class B>
    static void Describe(B&) {}

    void SetOnTapListener(std::function<void()> listener) override { _listener = std::move(listener); }
    void FireTap() {
        if (_listener) _listener();
    }

private:
    std::function<void()> _listener;
};

}  // namespace game
