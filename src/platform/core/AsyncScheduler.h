#pragma once

#include <vector>
#include "platform/core/Coroutine.h"

#include "platform/core/Task.h"
#include "platform/core/Time.h"

namespace cf {

/// Resumes async sequences on the main thread: delays once their real time has passed,
/// completions once their source has a result. Owns detached frames until they end. Delays
/// count the unscaled time of `clock`.
class AsyncScheduler {
public:
    explicit AsyncScheduler(const Time& clock);
    ~AsyncScheduler();
    AsyncScheduler(const AsyncScheduler&) = delete;
    AsyncScheduler& operator=(const AsyncScheduler&) = delete;

    /// The scheduler of the running engine, or nullptr.
    static AsyncScheduler* Current();

    /// A frame waits until unscaled time reaches `wakeTime`.
    void WaitUntilTime(TaskPromiseBase& promise, float wakeTime);
    /// A frame waits to be made ready by `MakeReady`.
    void WaitForSignal(TaskPromiseBase& promise);
    /// Who a completion wakes; the serial keeps a frame that has since died from being found.
    struct Signal {
        TaskPromiseBase* promise = nullptr;
        std::uint64_t serial = 0;
    };
    /// A signalled frame resumes at the next pass (or later in the pass under way).
    void MakeReady(const Signal& signal);
    void Adopt(TaskPromiseBase& promise);
    void Forget(TaskPromiseBase& promise);

    /// Resumes every frame whose wait is over, including ones that become ready meanwhile.
    void RunPass(float unscaledTime);
    std::size_t WaitingCount() const;
    const Time& Clock() const { return clock_; }

private:
    struct Waiter {
        TaskPromiseBase* promise = nullptr;
        bool timed = false;
        bool ready = false;
    };
    bool ChainAlive(const TaskPromiseBase& promise) const;
    void Compact();
    void Cancel(TaskPromiseBase& promise);

    const Time& clock_;
    std::vector<Waiter> waiters_;
    std::vector<TaskPromiseBase*> detached_;
};

/// Awaitable real-time delay in milliseconds; it runs on while the game is paused.
struct Delay {
    int milliseconds = 0;

    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        Suspend(h.promise());
    }
    void await_resume() const noexcept {}

private:
    void Suspend(TaskPromiseBase& promise) const;
};

}  // namespace cf
