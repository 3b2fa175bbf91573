#pragma once
// Timed sequences as C++20 coroutines. A component writes
//
//     Sequence Cooldown(float delay) {
//         canAttack = false;
//         co_await seconds(delay);
//         canAttack = true;
//     }
//     ... startSequence(Cooldown(comboDelay));
//
// The first part (up to the first co_await) runs at once, when the coroutine is called. Waits
// count game-clock seconds; the scene resumes a sequence in the first frame whose time has
// reached the end of its wait (frame step 7, see Scene.h).

#include <coroutine>
#include <exception>
#include <utility>

namespace laga {

class Sequence {
public:
    struct promise_type {
        float wait = 0;  ///< seconds asked for by the last co_await
        bool waiting = false;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { destroy(); }

    /// True once the coroutine ran to its end.
    [[nodiscard]] bool done() const { return !handle_ || handle_.done(); }
    /// Seconds of the wait the coroutine is suspended in.
    [[nodiscard]] float wait() const { return handle_ ? handle_.promise().wait : 0; }
    /// Runs the next part, up to the next wait or the end.
    void resume() {
        if (!done()) handle_.resume();
    }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Awaitable wait of `s` game seconds.
struct WaitSeconds {
    float s;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = s; }
    void await_resume() const noexcept {}
};

/// `co_await seconds(t)` waits t game-clock seconds.
inline WaitSeconds seconds(float s) {
    return {s};
}

}  // namespace laga
