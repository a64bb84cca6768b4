#pragma once
#include <functional>

#include "game/mechanics/TapObservable.h"

namespace game {

// Holds one tap listener (each set replaces the previous one); the mechanic fires it when used.
class TapObservableComponent : public TapObservable {
public:
    template <class B>
    static void Describe(B&) {}

    void SetOnTapListener(std::function<void()> listener) override { _listener = std::move(listener); }
    void FireTap() {
        // A copy: the listener may replace itself while it runs.
        if (auto listener = _listener) listener();
    }

private:
    std::function<void()> _listener;
};

}  // namespace game
