/*
 * Runs a controller's states on a clock, raises the frame events the clock passes and poses
 * entities from the current state's tracks. A step resolves triggers, then changed bools, then
 * moves time, and applies tracks last, so the pose matches the state the step ended in. States are
 * entered through Enter, which raises _entries; code that has just run handlers compares that
 * counter to notice that one of them switched state. _driven keeps the poses from before
 * animation, which tracks build on and RestoreDriven puts back.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"

namespace eng::gfx {

void Animator::SetController(AnimatorController c) {
    controller = std::move(c);
    if (IsActiveAndEnabled()) Restart();
}

// _driven is kept, so base poses are not captured again from an already animated pose. Tracks are
// applied at once, so the entry state shows before the next step.
void Animator::Restart() {
    _triggers.clear();
    // Bools keep their values: those that are on take the animator to their state again.
    for (auto& b : _bools) b.dirty = b.value;
    _state = -1;
    _time = 0;
    int entry = controller.StateIndex(controller.entry);
    // An unnamed or unknown entry falls back to the first state; with no states _state stays -1
    // and Current() is null.
    if (entry < 0 && !controller.states.empty()) entry = 0;
    if (entry >= 0) Enter(entry);
    ApplyTracks();
}

// The base is captured on the first lookup only, so factors don't compound: base scale 2 with
// factor 1.5 gives 3 on every step. The returned pointer is into _driven and holds only until the
// next entry is added.
Animator::Driven* Animator::FindDriven(const AnimatorController::Track& track) {
    for (auto& d : _driven)
        if (d.path == track.path && d.property == track.property) return &d;
    Entity* target = track.path.empty() ? &GetEntity() : GetEntity().FindChild(track.path);
    if (!target) {
        Log::Error("animator on " + GetEntity().Name() + " has no child \"" + track.path + "\" to animate");
        return nullptr;
    }
    const Transform& t = target->GetTransform();
    _driven.push_back({Ref<Entity>(target), track.path, track.property, t.LocalScale(), t.LocalEulerAngles()});
    return &_driven.back();
}

void Animator::ApplyTracks() {
    const auto* s = Current();
    if (!s) return;
    // Targets driven before but not by this state go back to their base.
    std::vector<std::string_view> coveredPaths;
    std::vector<AnimatorController::Track::Property> coveredProperties;
    for (const auto& track : s->tracks) {
        Driven* d = FindDriven(track);
        if (!d) continue;
        coveredPaths.push_back(track.path);
        coveredProperties.push_back(track.property);
        Entity* target = d->target.Get();
        if (!target) continue;
        // A finished clip holds its last pose, and a state of zero length is sampled at 0.
        const float time = s->duration > 0 ? std::min(_time, s->duration) : 0.f;
        const float v = track.Sample(time);
        Transform& t = target->GetTransform();
        // Scale leaves z alone: base (2, 2, 1) with 1.4 gives (2.8, 2.8, 1).
        if (track.property == AnimatorController::Track::Property::Scale)
            t.SetLocalScale({d->baseScale.x * v, d->baseScale.y * v, d->baseScale.z});
        else
            t.SetLocalEulerAngles({d->baseEuler.x, d->baseEuler.y, d->baseEuler.z + v});
    }
    // Uncovered properties are written back on every step, not just after a switch, so other
    // code's changes to them don't last. Their entries stay, keeping the base for a later state
    // that drives them again.
    for (const auto& d : _driven) {
        bool covered = false;
        for (std::size_t i = 0; i < coveredPaths.size(); ++i)
            covered = covered || (coveredPaths[i] == d.path && coveredProperties[i] == d.property);
        if (!covered) PutBack(d);
    }
}

void Animator::PutBack(const Driven& d) {
    Entity* target = d.target.Get();
    if (!target) return;
    if (d.property == AnimatorController::Track::Property::Scale)
        target->GetTransform().SetLocalScale(d.baseScale);
    else
        target->GetTransform().SetLocalEulerAngles(d.baseEuler);
}

void Animator::RestoreDriven() {
    for (const auto& d : _driven) PutBack(d);
    // Forgetting the bases makes the next enable capture them anew, including changes made while
    // disabled.
    _driven.clear();
}

// The upper bound matters too: controller is public and may be replaced by one with fewer states.
const AnimatorController::State* Animator::Current() const {
    return _state >= 0 && _state < static_cast<int>(controller.states.size())
               ? &controller.states[static_cast<std::size_t>(_state)]
               : nullptr;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    const auto* s = Current();
    return s ? s->name : none;
}

float Animator::NormalizedTime() const {
    const auto* s = Current();
    if (!s || s->duration <= 0) return 1;
    return s->loop ? _time / s->duration : std::min(_time / s->duration, 1.f);
}

void Animator::SetTrigger(std::string_view name) {
    if (!controller.FindTrigger(name)) {
        Log::Error("animator on " + GetEntity().Name() + " has no trigger \"" + std::string(name) + "\"");
        return;
    }
    // A trigger set twice before it is used counts once, at its first place in the queue.
    if (std::find(_triggers.begin(), _triggers.end(), name) == _triggers.end()) _triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    _triggers.erase(std::remove(_triggers.begin(), _triggers.end(), name), _triggers.end());
}

void Animator::SetBool(std::string_view name, bool value) {
    if (!controller.FindBool(name)) {
        Log::Error("animator on " + GetEntity().Name() + " has no bool \"" + std::string(name) + "\"");
        return;
    }
    for (auto& b : _bools)
        if (b.name == name) {
            // Setting the same value again does not re-enter a state. Switching on and off between
            // two steps leaves the bool dirty with value false, so the next step still goes to its
            // off state.
            if (b.value != value) {
                b.value = value;
                b.dirty = true;
            }
            return;
        }
    _bools.push_back({std::string(name), value, value});  // a new bool starts false
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& b : _bools)
        if (b.name == name) return b.value;
    return false;
}

void Animator::Play(std::string_view stateName) {
    int s = controller.StateIndex(stateName);
    if (s < 0) {
        Log::Error("animator on " + GetEntity().Name() + " has no state \"" + std::string(stateName) + "\"");
        return;
    }
    Enter(s);
}

// Needs a valid index. If a handler of OnStateEntered enters another state, that nested call has
// already fired its own events at time 0, so the outer one skips its own.
void Animator::Enter(int state) {
    _state = state;
    _time = 0;
    std::uint64_t entry = ++_entries;
    const auto& s = controller.states[static_cast<std::size_t>(state)];
    OnStateEntered(s.name);
    if (_entries == entry) FireEvents(0, 0, true);
}

void Animator::Raise(const AnimatorController::FrameEvent& e) {
    // Handlers may add or destroy components, so the receivers are collected as references first
    // and checked again before each call.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : GetEntity().Components()) receivers.emplace_back(c.get());
    for (auto& r : receivers)
        if (Component* c = r.Get(); c && !c->PendingDestroy())
            RunHook(*c, "OnAnimationEvent", [&] { c->OnAnimationEvent(e.call, e.arg); });
    OnFrameEvent(e.call, e.arg);
}

// Covers (from, to], or [from, to] with includeFrom. The open start keeps an event on a border
// from firing twice: at 0.5 it fires in the step 0 to 0.5, not in 0.5 to 1.
void Animator::FireEvents(float from, float to, bool includeFrom) {
    const auto* s = Current();
    if (!s) return;
    std::uint64_t entry = _entries;
    int state = _state;
    const auto& events = controller.states[static_cast<std::size_t>(state)].events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        bool after = includeFrom ? e.time >= from : e.time > from;
        if (!after || e.time > to) continue;
        Raise(e);
        // A handler switched state (Play) or disabled us: the old clip's events stop here.
        if (_entries != entry || !IsActiveAndEnabled()) return;
    }
}

void Animator::Step(float dt) {
    if (controller.states.empty()) return;
    StepClock(dt);
    ApplyTracks();
}

void Animator::StepClock(float dt) {
    // Triggers, in the order they were set; those that apply are consumed.
    for (std::size_t i = 0; i < _triggers.size();) {
        // The current state is read anew for each trigger, so one trigger can enter the state that
        // a later one in the queue needs, within the same step.
        const auto* t = controller.FindTrigger(_triggers[i]);
        bool applies = t && (t->from.empty() ||
                             std::find(t->from.begin(), t->from.end(), CurrentState()) != t->from.end());
        if (!applies) {
            ++i;
            continue;
        }
        // The name is copied and the trigger removed before Enter, because handlers run there:
        // they may replace the controller, or set the same trigger again, which then queues as
        // new.
        std::string to = t->to;
        _triggers.erase(_triggers.begin() + static_cast<std::ptrdiff_t>(i));
        Enter(controller.StateIndex(to));
    }
    for (auto& b : _bools) {
        if (!b.dirty) continue;
        b.dirty = false;
        const auto* p = controller.FindBool(b.name);
        if (!p) continue;
        const std::string& target = b.value ? p->onState : p->offState;
        // A bool whose target is already playing does not restart it.
        if (CurrentState() != target) Enter(controller.StateIndex(target));
    }
    if (dt <= 0 || !Current()) return;

    const auto& s = *Current();
    std::uint64_t entry = _entries;
    float from = _time;
    _time += dt;
    // A looping state of zero length would never leave the while below, so it takes the
    // non-looping path.
    if (s.loop && s.duration > 0) {
        // Each wrap fires the clip's end, then its start. With duration 1, from 0.9 and dt 0.3,
        // the ranges are (0.9, 1], time 0 alone, then (0, 0.2].
        while (_time >= s.duration) {
            FireEvents(from, s.duration, false);
            if (_entries != entry) return;
            _time -= s.duration;
            from = 0;
            FireEvents(0, std::min(_time, 0.f), true);
            if (_entries != entry) return;
        }
        FireEvents(from, _time, false);
        return;
    }
    float end = std::min(_time, s.duration);
    // Once finished, from equals the duration, so the last events do not fire again.
    if (end > from) FireEvents(from, end, false);
    if (_entries != entry) return;
    if (_time >= s.duration) {
        _time = s.duration;
        // Time beyond the end is dropped: reaching 1.6 in a clip of 1.5 starts the next state at
        // 0, not 0.1.
        if (!s.next.empty()) Enter(controller.StateIndex(s.next));
    }
}

}  // namespace eng::gfx
