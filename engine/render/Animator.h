#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/AnimatorController.h"

namespace eng::gfx {

// Plays the states of its controller on game time (headless too) and raises their frame events on
// every component of its entity (OnAnimationEvent) and on OnFrameEvent.
// Triggers and bools set during a frame take effect at the animator's next update; a trigger that no
// transition from the current state uses stays set until one does (or ResetTrigger).
// Enabling the animator starts its entry state afresh (bools that are on apply again); disabling it puts what its tracks drove back as
// it was before.
class Animator : public Component {
public:
    AnimatorController controller;

    template <class B>
    static void Describe(B& b) {
        b.Field("controller", &Animator::controller);
    }

    // Replaces the timeline; an enabled animator starts its entry state afresh.
    void SetController(AnimatorController c);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Enters a state now at time 0 (its events at time 0 fire now).
    void Play(std::string_view stateName);

    const std::string& CurrentState() const;
    bool IsInState(std::string_view stateName) const { return CurrentState() == stateName; }
    float StateTime() const { return _time; }
    // Time in the state over its clip length (beyond 1 for a finished clip is clamped to 1).
    float NormalizedTime() const;

    Event<std::string_view, int> OnFrameEvent;
    Event<std::string_view> OnStateEntered;

    // Advances by dt seconds: applies triggers and bools, then moves the clock and fires events.
    void Step(float dt);

    int ExecutionOrder() const override { return 10000; }  // after gameplay updates of the frame
    void OnEnable() override { Restart(); }
    void OnDisable() override { RestoreDriven(); }
    void Update(float dt) override { Step(dt); }

private:
    struct Driven {
        Ref<Entity> target;
        std::string path;
        AnimatorController::Track::Property property;
        Vec3 baseScale;
        Vec3 baseEuler;
    };
    void StepClock(float dt);
    void ApplyTracks();
    void RestoreDriven();
    static void PutBack(const Driven& d);
    Driven* FindDriven(const AnimatorController::Track& track);

    void Restart();
    void Enter(int state);
    void FireEvents(float from, float to, bool includeFrom);
    void Raise(const AnimatorController::FrameEvent& e);
    const AnimatorController::State* Current() const;

    int _state = -1;
    float _time = 0;
    std::uint64_t _entries = 0;  // counts state entries, to notice a change made by an event handler
    std::vector<std::string> _triggers;
    struct BoolValue {
        std::string name;
        bool value = false;
        bool dirty = false;
    };
    std::vector<BoolValue> _bools;
    std::vector<Driven> _driven;
};

}  // namespace eng::gfx
