#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include "platform/core/Coroutine.h"

#include "platform/core/AsyncScheduler.h"

namespace cf {

/// A result that arrives later, awaitable from async sequences. Only the first result counts.
/// Copies share one state, so a callback can complete what a sequence awaits.
template <typename T = bool>
class CompletionSource {
    // Declared first: the awaiter below names it.
    struct State {
        std::optional<T> value;
        std::vector<AsyncScheduler::Signal> waiters;
    };

public:
    CompletionSource() : state_(std::make_shared<State>()) {}

    /// Sets the result and wakes every waiter; false when a result was already set.
    bool TrySetResult(T value) {
        if (state_->value) {
            return false;
        }
        state_->value.emplace(std::move(value));
        std::vector<AsyncScheduler::Signal> waiters = std::move(state_->waiters);
        state_->waiters.clear();
        if (AsyncScheduler* scheduler = AsyncScheduler::Current()) {
            for (const AsyncScheduler::Signal& waiter : waiters) {
                scheduler->MakeReady(waiter);
            }
        }
        return true;
    }
    bool IsCompleted() const { return state_->value.has_value(); }
    const std::optional<T>& Result() const { return state_->value; }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->value.has_value(); }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> h) {
            state->waiters.push_back({&h.promise(), h.promise().serial});
            if (AsyncScheduler* scheduler = AsyncScheduler::Current()) {
                scheduler->WaitForSignal(h.promise());
            }
        }
        T await_resume() const { return *state->value; }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace cf
