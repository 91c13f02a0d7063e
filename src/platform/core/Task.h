#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include "platform/core/Coroutine.h"

#include "platform/core/Object.h"

namespace cf {

class Component;

std::uint64_t NextSerial();

/// State every async-sequence frame shares, whatever its result type. The scheduler resumes
/// frames only on the main thread, between frame updates.
struct TaskPromiseBase {
    std::coroutine_handle<> self;
    std::coroutine_handle<> continuation;
    TaskPromiseBase* awaitingChild = nullptr;
    TaskPromiseBase* parent = nullptr;
    ObjectId owner;         // a component whose death cancels the sequence
    bool detached = false;  // nobody holds the Task: the scheduler owns the frame
    bool done = false;
    bool waiting = false;   // registered with the scheduler for a delay or a completion
    float wakeTime = 0.0f;  // unscaled seconds, for delays
    // Where the scheduler keeps this frame (index + 1, 0 for nowhere), so forgetting it is
    // immediate however many frames wait.
    std::size_t waiterSlot = 0;
    std::size_t detachedSlot = 0;
    std::uint64_t serial = NextSerial();  // tells a reused address from the frame it replaced

    TaskPromiseBase() = default;
    template <typename First, typename... Rest>
    explicit TaskPromiseBase(First& first, Rest&... /*rest*/) {
        // A member coroutine of a component receives the component first: it owns the sequence.
        if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<First>>) {
            owner = static_cast<const Object&>(first).Id();
        }
    }
    ~TaskPromiseBase();
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() { std::terminate(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            TaskPromiseBase& p = h.promise();
            p.done = true;
            if (p.continuation) {
                return p.continuation;
            }
            if (p.detached) {
                h.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

/// Hands a detached, unfinished frame to the scheduler, which keeps it until it ends.
void AdoptDetachedTask(TaskPromiseBase& promise);

template <typename T = void>
class Task;

namespace detail {
template <typename T>
struct TaskPromise : TaskPromiseBase {
    using TaskPromiseBase::TaskPromiseBase;
    std::optional<T> value;
    Task<T> get_return_object();
    template <typename U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};
template <>
struct TaskPromise<void> : TaskPromiseBase {
    using TaskPromiseBase::TaskPromiseBase;
    Task<void> get_return_object();
    void return_void() {}
};
}  // namespace detail

/// An async sequence: starts at once, runs on the main thread, may `co_await` a `Delay`, a
/// `CompletionSource`, a tween or another `Task`. Dropping an unfinished Task detaches it; it
/// goes on to its end. A component's member sequence is cancelled when the component dies.
template <typename T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool IsDone() const { return !handle_ || handle_.promise().done; }

    bool await_ready() const noexcept { return IsDone(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        handle_.promise().parent = &awaiting.promise();
        awaiting.promise().awaitingChild = &handle_.promise();
    }
    T await_resume() {
        if constexpr (!std::is_void_v<T>) {
            return std::move(*handle_.promise().value);
        }
    }

private:
    void Release() {
        if (!handle_) {
            return;
        }
        promise_type& p = handle_.promise();
        // Done, or held by a parent that is itself being torn down: the frame goes now.
        if (p.done || p.continuation) {
            handle_.destroy();
        } else {
            p.detached = true;
            AdoptDetachedTask(p);
        }
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

namespace detail {
template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
    auto h = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    self = h;
    return Task<T>(h);
}
inline Task<void> TaskPromise<void>::get_return_object() {
    auto h = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    self = h;
    return Task<void>(h);
}
}  // namespace detail

}  // namespace cf
