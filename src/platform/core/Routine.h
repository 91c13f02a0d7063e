#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include "platform/core/Coroutine.h"

namespace cf {

/// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, ScaledSeconds, EndOfFrame, Until, Child };

/// Waits the given scaled seconds; at time scale 0 it never ends.
struct WaitSeconds {
    float seconds = 0.0f;
};
/// Resumes at the next frame's routine pass.
struct WaitNextFrame {};
/// Resumes after every update of this frame.
struct WaitEndOfFrame {};
/// Resumes at the first routine pass where the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
};

class Routine;

/// A timed routine: a coroutine that advances once per frame and stops with its owner.
/// Started by `Component::StartRoutine`; it may `co_await` a wait or another `Routine`.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        float wakeTime = 0.0f;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;
        bool done = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitNextFrame) {
            wait = RoutineWait::NextFrame;
            return {};
        }
        std::suspend_always await_transform(WaitEndOfFrame) {
            wait = RoutineWait::EndOfFrame;
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait = RoutineWait::Until;
            until = std::move(w.predicate);
            return {};
        }
        std::suspend_always await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Hands the coroutine over to whoever runs it.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    std::coroutine_handle<promise_type> handle_;
};

/// Names one running routine so that it can be stopped; stale handles stop nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace cf
