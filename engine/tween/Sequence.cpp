/*
 * Chainable handle that forwards timeline building to a SequenceCore. Each call does nothing on an
 * empty handle and returns the handle either way, so a step the core refuses shows only in the log
 * and the chain goes on.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/ValueTweens.h"

namespace eng::tw {

// A core that is not a SequenceCore leaves the handle empty. This check is what makes the
// unchecked static_cast in Seq valid.
Sequence::Sequence(std::shared_ptr<detail::TweenCore> core)
    : TweenControls(std::dynamic_pointer_cast<detail::SequenceCore>(core) ? std::move(core) : nullptr) {}

detail::SequenceCore* Sequence::Seq() const { return static_cast<detail::SequenceCore*>(_core.get()); }

Sequence& Sequence::Append(const Tween& tween) {
    if (_core) Seq()->Append(tween.Core());
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (_core) Seq()->Join(tween.Core());
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (_core) Seq()->Insert(at, tween.Core());
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (_core) Seq()->AppendInterval(seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (_core) Seq()->PrependInterval(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(Callback cb) {
    if (_core) Seq()->AppendCallback(std::move(cb));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, Callback cb) {
    if (_core) Seq()->InsertCallback(at, std::move(cb));
    return *this;
}

// Launch hands back a plain Tween, so its core is wrapped again to get the building calls.
Sequence NewSequence() {
    Tween t = detail::Launch(std::make_shared<detail::SequenceCore>());
    return Sequence(t.Core());
}

}  // namespace eng::tw
