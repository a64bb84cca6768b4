#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

namespace detail {
struct RoutineTask;
}

// A timed routine: a coroutine that waits with co_await on the waits below, or on another Routine
// (nested; the caller resumes when it ends). Start it with Component::StartRoutine.
class Routine {
public:
    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle GetHandle() const { return _handle; }

    // co_await on a nested routine runs it and resumes when it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {}
    };
    NestedAwaiter operator co_await() const& noexcept { return {_handle}; }

private:
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

namespace wait {
enum class Kind { None, Seconds, Realtime, NextFrame, NextFixedStep, Until };

struct Awaiter {
    Kind kind;
    float seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Game-time seconds.
inline Awaiter Seconds(float s) { return {Kind::Seconds, s, {}}; }
// Real (unscaled) seconds.
inline Awaiter Realtime(float s) { return {Kind::Realtime, s, {}}; }
inline Awaiter NextFrame() { return {Kind::NextFrame, 0, {}}; }
// Resumes after the current (or next) physics tick has run.
inline Awaiter NextFixedStep() { return {Kind::NextFixedStep, 0, {}}; }
// Checked once a frame.
inline Awaiter Until(std::function<bool()> predicate) { return {Kind::Until, 0, std::move(predicate)}; }
}  // namespace wait

}  // namespace eng
