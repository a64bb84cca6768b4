#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

// A mechanic the player uses by tapping; tutorials listen for the tap.
class TapObservable : public eng::Component {
public:
    virtual void SetOnTapListener(std::function<void()> listener) = 0;
};

}  // namespace game
