#pragma once
#include "engine/tween/Tween.h"

namespace eng::tw {
namespace detail {
class SequenceCore;
}

// Handle to a tween sequence: a timeline of tweens and callbacks that plays as one tween.
// Build it completely in the frame it is created; a tween added to it must not have started, and a
// nested sequence must be complete before it is added.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core);

    // At the current end.
    Sequence& Append(const Tween& tween);
    // Together with the tween added last (same start time).
    Sequence& Join(const Tween& tween);
    // At a time from the sequence's start (beyond the end extends it).
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything later; part of every loop.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback cb);
    Sequence& InsertCallback(float at, Callback cb);

    operator Tween() const { return Tween(_core); }

private:
    detail::SequenceCore* Seq() const;
};

// A new empty sequence, playing from the next update.
Sequence NewSequence();

}  // namespace eng::tw
