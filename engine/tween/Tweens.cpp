/*
 * Keeps the tweens in creation order and advances each root by game or real time. Kills only mark
 * a tween; Compact removes it at the end of Update, so the list never shrinks while callbacks run.
 * Tweens nested in a sequence leave the list too, as their parent moves them.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

namespace eng::tw {
namespace {
Tweens* g_current = nullptr;
}

Tweens::Tweens() : _previous(g_current) { g_current = this; }

Tweens::~Tweens() {
    // Handing back the previous system relies on the newest one being destroyed first.
    if (g_current == this) g_current = _previous;
    // Handles kept elsewhere see their tweens as gone.
    for (auto& t : _tweens) {
        if (t->Nested()) continue;
        t->KillSilently();
        t->Release();
    }
}

Tweens* Tweens::Current() { return g_current; }

void Tweens::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) _tweens.push_back(std::move(tween));
}

void Tweens::Update(float dt, float unscaledDt) {
    // By index: callbacks may add tweens (they run in this pass too); nothing is removed until the end.
    bool anyGone = false;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        // The plain pointer stays valid when a callback's Add reallocates the list.
        detail::TweenCore* t = _tweens[i].get();
        if (t->Nested() || t->Dead()) {
            anyGone = true;
            continue;
        }
        // Tested before Playing(), so a paused tween also goes when its object does.
        if (t->LinkGone()) {
            t->KillSilently();
            anyGone = true;
            continue;
        }
        if (!t->Playing()) continue;
        double step = t->Unscaled() ? unscaledDt : dt;
        // A zero step would still fire OnUpdate.
        if (step > 0) t->Advance(step);
        anyGone = anyGone || t->Dead();
    }
    if (anyGone) Compact();
}

void Tweens::Compact() {
    auto gone = [](const std::shared_ptr<detail::TweenCore>& t) { return t->Nested() || t->Dead(); };
    // Handles may keep the core alive after removal, so its closures are dropped here. Nested
    // tweens keep theirs for their sequence.
    for (auto& t : _tweens)
        if (!t->Nested() && t->Dead()) t->Release();
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), gone), _tweens.end());
}

void Tweens::KillAll(bool complete) {
    std::vector<std::shared_ptr<detail::TweenCore>> running;
    // Kill fires callbacks that may add tweens, so it runs on a copy; tweens added then are
    // spared.
    for (auto& t : _tweens)
        if (!t->Nested() && !t->Dead()) running.push_back(t);
    for (auto& t : running) t->Kill(complete);
}

int Tweens::Kill(const Object& target, bool complete) {
    const ObjectLife* life = target.Life().get();
    std::vector<std::shared_ptr<detail::TweenCore>> linked;
    for (auto& t : _tweens)
        if (!t->Nested() && !t->Dead() && t->Link() == life) linked.push_back(t);
    for (auto& t : linked) t->Kill(complete);
    // Counts the tweens found, even if an earlier callback killed one of them first.
    return static_cast<int>(linked.size());
}

int Tweens::Count() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) {
        return !t->Nested() && !t->Dead() && !t->LinkGone();
    }));
}

void KillAll(bool complete) {
    if (auto* t = Tweens::Current()) t->KillAll(complete);
}

int Kill(const Object& target, bool complete) {
    auto* t = Tweens::Current();
    return t ? t->Kill(target, complete) : 0;
}

}  // namespace eng::tw
