#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace eng {
class Engine;
class Object;
}  // namespace eng

namespace eng::tw {
namespace detail {
class TweenCore;
}

// The tween system of an engine. Create one next to the engine and add it (`engine.AddSystem(tweens)`);
// while it lives, the tween factories and KillAll reach it statically.
//
// Every frame, after the routines, each running tween advances by the frame's game time (nothing while
// the engine is paused) or real time, and fires its callbacks. A tween created during a frame, also
// inside another tween's callback, gets its first update in that frame's tween phase; one created
// between frames gets it in the next frame. Tweens update in creation order, so a headless run with
// fixed frames gives the same values every time. Shake randomness comes from the system's own
// generator (seed with SetRandomSeed).
class Tweens final : public EngineSystem {
public:
    Tweens();
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The system of the running engine, or null.
    static Tweens* Current();

    void AfterUpdate(float dt, float unscaledDt) override { Update(dt, unscaledDt); }
    void Update(float dt, float unscaledDt);

    // Takes a new tween (factories call this).
    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Every running tween, completing each first when asked (endless loops are just killed).
    void KillAll(bool complete = false);
    // Tweens linked to the object; returns how many.
    int Kill(const Object& target, bool complete = false);
    // Running tweens (not nested in sequences).
    int Count() const;

    void SetRandomSeed(std::uint32_t seed) { _random.seed(seed); }
    std::mt19937& Random() { return _random; }

private:
    void Compact();

    Tweens* _previous;
    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    std::mt19937 _random{12345u};
};

// Shortcuts to the current system; harmless without one.
void KillAll(bool complete = false);
int Kill(const Object& target, bool complete = false);

}  // namespace eng::tw
