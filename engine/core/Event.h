#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// RAII handle of an event subscription: the handler is removed when this goes away.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : _unsubscribe(std::exchange(o._unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _unsubscribe = std::exchange(o._unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto f = std::exchange(_unsubscribe, nullptr)) f();
    }
    // Keeps the handler for the life of the event.
    void Release() { _unsubscribe = nullptr; }
    bool Active() const { return static_cast<bool>(_unsubscribe); }

private:
    std::function<void()> _unsubscribe;
};

// Multicast callback. Handlers run in subscription order on a snapshot: a handler added or removed with
// Add/Remove while the event runs takes effect from the next invocation. A Subscription that is reset
// (its owner went away) is never called again, not even by a running invocation.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        Token token = Add(std::move(handler));
        std::weak_ptr<State> weak = _state;
        return Subscription([weak, token] {
            if (auto s = weak.lock()) RemoveFrom(*s, token, true);
        });
    }

    Token Add(Handler handler) {
        Token token = ++_state->nextToken;
        auto entry = std::make_shared<Entry>(Entry{token, std::move(handler), true});
        _state->entries.push_back(std::move(entry));
        return token;
    }
    void Remove(Token token) { RemoveFrom(*_state, token, false); }
    void Clear() {
        for (auto& e : _state->entries) e->live = false;
        _state->entries.clear();
    }

    void Invoke(Args... args) const {
        if (_state->entries.empty()) return;
        // Snapshot; an entry removed during this call is skipped.
        std::vector<std::shared_ptr<Entry>> snapshot = _state->entries;
        for (auto& e : snapshot)
            if (e->live) e->handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool Empty() const { return _state->entries.empty(); }
    std::size_t Count() const { return _state->entries.size(); }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool live;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        Token nextToken = 0;
    };
    static void RemoveFrom(State& s, Token token, bool silenceNow) {
        for (auto it = s.entries.begin(); it != s.entries.end(); ++it) {
            if ((*it)->token == token) {
                if (silenceNow) (*it)->live = false;
                s.entries.erase(it);
                return;
            }
        }
    }
    std::shared_ptr<State> _state;
};

}  // namespace eng
