#pragma once
#include "engine/tween/TweenControls.h"

namespace eng::tw {

// Handle to a tween (value, transform, path, shake, delayed call) or, converted, to a sequence.
// Copies refer to the same tween.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}
};

}  // namespace eng::tw
