/*
 * Runs coroutines as tasks, each owned by a component and stepped by the frame loop. Start resumes
 * a task up to its first wait; the awaiter writes what it waits for into the task, and
 * AfterFixedStep or AfterUpdate resumes it once that is due. Nested routines share the task of the
 * outermost one, whose current handle names the coroutine to resume next. Everything lives in one
 * static state without locks, so calls belong on one thread, and BeginFrame must set the frame
 * number before routines suspend in that frame.
 */
#include "engine/routines/Routines.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace eng {
namespace detail {
struct RoutineTask {
    std::uint64_t id = 0;
    Ref<Component> owner;
    // Key into byOwner, kept apart from the Ref so the entry can still be found once the component
    // is gone; never dereferenced.
    const Component* ownerKey = nullptr;
    Routine top;
    // The innermost coroutine: the child while a nested routine runs, then its parent again.
    Routine::Handle current;
    wait::Kind kind = wait::Kind::None;
    float remaining = 0;  // seconds left of a timed wait, counted down frame by frame
    std::function<bool()> predicate;
    std::uint64_t suspendedFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};
}  // namespace detail

using detail::RoutineTask;

namespace {
struct State {
    // Held by pointer because promises and running code keep raw addresses of tasks, which must
    // survive growth of the list.
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::unordered_map<const Component*, std::vector<std::uint64_t>> byOwner;
    std::uint64_t nextId = 1;
    std::uint64_t frame = 0;
};
State& S() {
    static State s;
    return s;
}

RoutineTask* FindTask(std::uint64_t id) {
    for (auto& t : S().tasks)
        if (t->id == id) return t.get();
    return nullptr;
}

void Resume(RoutineTask& t) {
    // The old wait is cleared before resuming, since the coroutine records its next one during
    // resume().
    t.kind = wait::Kind::None;
    t.predicate = nullptr;
    t.running = true;
    Routine::Handle h = t.current;
    h.resume();
    t.running = false;
    // Errors inside a routine end it with a log line, not the game.
    for (Routine::Handle cur = t.top.GetHandle(); cur;) {
        if (cur.promise().error) {
            try {
                std::rethrow_exception(cur.promise().error);
            } catch (const std::exception& e) {
                Log::Error(std::string("routine failed: ") + e.what());
            } catch (...) {
                Log::Error("routine failed");
            }
            t.finished = true;
            break;
        }
        break;
    }
    if (t.top.Done()) t.finished = true;
}

void RemoveFinished() {
    auto& s = S();
    for (std::size_t i = 0; i < s.tasks.size();) {
        RoutineTask& t = *s.tasks[i];
        // A running task stays listed even when stopped: erasing it would destroy the coroutine
        // frame that is executing. A later call collects it.
        if ((t.finished || t.stopRequested) && !t.running) {
            auto it = s.byOwner.find(t.ownerKey);
            if (it != s.byOwner.end()) {
                auto& v = it->second;
                for (std::size_t k = 0; k < v.size(); ++k)
                    if (v[k] == t.id) {
                        v.erase(v.begin() + static_cast<long>(k));
                        break;
                    }
                if (v.empty()) s.byOwner.erase(it);
            }
            s.tasks.erase(s.tasks.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

template <class Pred>
void ResumeWhere(Pred due) {
    // Snapshot of ids: routines started while resuming wait for the next pass.
    std::vector<std::uint64_t> ids;
    ids.reserve(S().tasks.size());
    for (auto& t : S().tasks) ids.push_back(t->id);
    for (std::uint64_t id : ids) {
        // Looked up again by id, because a routine resumed earlier in this pass may have stopped
        // and erased this one.
        RoutineTask* t = FindTask(id);
        if (!t || t->finished || t->stopRequested || t->running) continue;
        // A dead owner ends the routine on the next pass, whatever it is waiting for.
        if (!t->owner.IsAlive()) {
            t->stopRequested = true;
            continue;
        }
        // The test runs at most once per task and pass; timed waits count down inside it and rely
        // on that.
        if (due(*t)) Resume(*t);
    }
    RemoveFinished();
}
}  // namespace

// A nested routine that ends hands control straight to its parent, with any exception it stored;
// the outermost one returns to the resume() call in Resume. Staying suspended here keeps the frame
// alive, so Done() and the error can still be read.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        if (p.task) p.task->current = p.parent;
        if (p.error) p.parent.promise().error = p.error;
        return p.parent;
    }
    return std::noop_coroutine();
}

// Starts the child at once, within the same resume() call. It gets the parent's task, so waits
// inside it are recorded where the scheduler looks.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.parent = parent;
    cp.task = parent.promise().task;
    if (cp.task) cp.task->current = child;
    return child;
}

void wait::Awaiter::await_suspend(Routine::Handle h) {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    t->kind = kind;
    t->suspendedFrame = S().frame;
    switch (kind) {
        case Kind::Seconds:
        case Kind::Realtime: t->remaining = seconds; break;
        case Kind::Until: t->predicate = std::move(predicate); break;
        default: break;
    }
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (owner.PendingDestroy() || !owner.GetEntity().ActiveInHierarchy()) {
        Log::Error("routine not started: its owner " + owner.GetEntity().Name() + " is inactive");
        return {};
    }
    auto& s = S();
    auto task = std::make_unique<RoutineTask>();
    task->id = s.nextId++;
    task->owner = Ref<Component>(owner);
    task->ownerKey = &owner;
    task->top = std::move(routine);
    task->current = task->top.GetHandle();
    // Must be set before the first resume, or the first wait would find no task to write to.
    task->current.promise().task = task.get();
    RoutineTask* raw = task.get();
    std::uint64_t id = raw->id;
    s.tasks.push_back(std::move(task));
    // Registered before it runs, so the routine's own code can already reach it through StopAll.
    s.byOwner[&owner].push_back(id);
    // Runs synchronously up to its first wait.
    Resume(*raw);
    if (raw->finished) RemoveFinished();
    return {id};
}

void Routines::Stop(RoutineHandle handle) {
    if (RoutineTask* t = FindTask(handle.id)) {
        t->stopRequested = true;
        // A routine that stops itself runs on to its next wait and is removed afterwards.
        if (!t->running) RemoveFinished();
    }
}

void Routines::StopAll(const Component& owner) {
    auto& s = S();
    auto it = s.byOwner.find(&owner);
    if (it == s.byOwner.end()) return;
    bool any = false;
    for (std::uint64_t id : it->second)
        if (RoutineTask* t = FindTask(id)) {
            t->stopRequested = true;
            any = true;
        }
    if (any) RemoveFinished();
}

bool Routines::IsRunning(RoutineHandle handle) {
    RoutineTask* t = FindTask(handle.id);
    return t && !t->finished && !t->stopRequested;
}

int Routines::Count() { return static_cast<int>(S().tasks.size()); }

// Does not compare frames: a wait made before a tick ends with that tick, even within the same
// frame.
void Routines::AfterFixedStep() {
    if (S().tasks.empty()) return;
    ResumeWhere([](RoutineTask& t) { return t.kind == wait::Kind::NextFixedStep; });
}

void Routines::BeginFrame(std::uint64_t frame) { S().frame = frame; }

void Routines::AfterUpdate(float gameDt, float realDt, std::uint64_t frame) {
    if (S().tasks.empty()) return;
    ResumeWhere([&](RoutineTask& t) {
        // A wait begun in frame 7 is first tested in frame 8, and its countdown starts there.
        if (t.suspendedFrame >= frame) return false;  // never in the frame it suspended
        switch (t.kind) {
            case wait::Kind::NextFrame: return true;
            // Counted down rather than compared with the clock: a wait lasts the same frames however
            // long the game has run (the float clock loses precision as it grows).
            case wait::Kind::Seconds: return (t.remaining -= gameDt) <= 1e-5f;
            // With frames of 0.02 s, a 0.05 s wait goes 0.03, 0.01, -0.01 and ends on the third.
            // The tolerance keeps a rounding remainder from costing another frame.
            case wait::Kind::Realtime: return (t.remaining -= realDt) <= 1e-5f;
            // An empty predicate counts as met.
            case wait::Kind::Until: return !t.predicate || t.predicate();
            default: return false;
        }
    });
}

// nextId is not reset, so a handle from before cannot match a later task.
void Routines::Reset() {
    auto& s = S();
    for (auto& t : s.tasks) t->stopRequested = true;
    s.tasks.clear();
    s.byOwner.clear();
    s.frame = 0;
}

}  // namespace eng

namespace eng {

RoutineHandle Component::StartRoutine(Routine routine) { return Routines::Start(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { Routines::Stop(handle); }
void Component::StopAllRoutines() { Routines::StopAll(*this); }

}  // namespace eng
