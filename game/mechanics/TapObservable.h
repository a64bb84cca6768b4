#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

// Something the player taps that tutorials can listen to.
class TapObservable : public eng::Component {
public:
    virtual void SetOnTapListener(std::function<void()> listener) = 0;
};

}  // namespace game
