#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/tween/Tween.h"
#include "engine/tween/ValueMath.h"
#include "engine/tween/ValueTweener.h"

namespace eng {
class Object;
}

namespace eng::tw {

namespace detail {
// Hands a new tween to the running system (optionally linked to an object) and returns its handle;
// without a system it logs an error and returns an empty handle.
Tween Launch(std::shared_ptr<TweenCore> tween, const Object* link = nullptr);
}  // namespace detail

// Tweens whatever the getter reads and the setter writes (float, Vec2, Vec3, Vec4, Color) to `end`.
// The start value is read when the tween starts. Link it (SetLink) to the object the setter touches.
//
// Adding a target kind in another layer is a one-liner on top of this, linked to the owner:
//     Tween Fade(ui::CanvasGroup& g, float to, float d) {
//         return tw::To<float>([&g] { return g.Alpha(); }, [&g](float a) { g.SetAlpha(a); }, to, d).SetLink(g);
//     }
// The link (here the component itself) makes the tween stop before the captured reference could dangle.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set, T end,
         float duration) {
    return detail::Launch(std::make_shared<detail::ValueTweener<T>>(std::move(get), std::move(set), end, duration));
}

// Runs a value from `from` to `to`, handing each new value to onValue.
template <TweenValue T>
Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onValue) {
    auto tween = std::make_shared<detail::ValueTweener<T>>(nullptr, std::move(onValue), to, duration);
    tween->SetStartValue(from);
    return detail::Launch(std::move(tween));
}

// A timer: cb runs after `seconds` (of game time unless SetUpdate(true)). It is the tween's OnComplete;
// killing the tween cancels it.
Tween DelayedCall(float seconds, Callback cb);

}  // namespace eng::tw
