/*
 * Builds tweens and hands them to the running tween system. Launch is the shared last step: it
 * applies the optional link, adds the tween and wraps it in a handle. DelayedCall gives it a tween
 * that carries a duration and a completion callback but no value.
 */
#include "engine/tween/ValueTweens.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

namespace eng::tw {
namespace detail {
namespace {

class DelayTweener final : public TweenCore {
public:
    explicit DelayTweener(double seconds) {
        SetDuration(seconds);
        SetDefaultEase(Ease::Linear);
    }
};

}  // namespace

Tween Launch(std::shared_ptr<TweenCore> tween, const Object* link) {
    Tweens* system = Tweens::Current();
    if (!system) {
        Log::Error("tween ignored: no tween system is running");
        return {};
    }
    // Linking comes before Add, so the system receives the tween already linked.
    if (link) tween->SetLink(*link);
    system->Add(tween);
    return Tween(std::move(tween));
}

}  // namespace detail

Tween DelayedCall(float seconds, Callback cb) {
    auto tween = std::make_shared<detail::DelayTweener>(seconds);
    tween->SetOnComplete(std::move(cb));
    return detail::Launch(std::move(tween));
}

}  // namespace eng::tw
