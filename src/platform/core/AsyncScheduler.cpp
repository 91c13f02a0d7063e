#include "platform/core/AsyncScheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Ref.h"

namespace cf {
namespace {
AsyncScheduler* g_current = nullptr;
std::uint64_t g_serial = 0;
}  // namespace

std::uint64_t NextSerial() {
    return ++g_serial;
}

TaskPromiseBase::~TaskPromiseBase() {
    if (g_current != nullptr) {
        g_current->Forget(*this);
    }
}

void AdoptDetachedTask(TaskPromiseBase& promise) {
    if (g_current != nullptr) {
        g_current->Adopt(promise);
    }
}

void Delay::Suspend(TaskPromiseBase& promise) const {
    if (g_current != nullptr) {
        const float now = g_current->Clock().UnscaledTime();
        g_current->WaitUntilTime(promise, now + static_cast<float>(milliseconds) / 1000.0f);
    }
}

AsyncScheduler::AsyncScheduler(const Time& clock) : clock_(clock) {
    g_current = this;
}

AsyncScheduler::~AsyncScheduler() {
    // Detached frames own their children through the tasks in their frames, so destroying
    // the roots tears every chain down.
    while (!detached_.empty()) {
        // The entry is popped before the frame is destroyed, because the promise's destructor
        // calls back into `Forget` through `g_current`, which is cleared only after this loop.
        TaskPromiseBase* root = detached_.back();
        detached_.pop_back();
        if (root != nullptr) {
            root->detachedSlot = 0;
            root->self.destroy();
        }
    }
    if (g_current == this) {
        g_current = nullptr;
    }
}

AsyncScheduler* AsyncScheduler::Current() {
    return g_current;
}

void AsyncScheduler::WaitUntilTime(TaskPromiseBase& promise, float wakeTime) {
    promise.waiting = true;
    promise.wakeTime = wakeTime;
    waiters_.push_back({&promise, true, false});
    // Slots are the index plus one: the first waiter gets 1, and 0 means not listed.
    promise.waiterSlot = waiters_.size();
}

void AsyncScheduler::WaitForSignal(TaskPromiseBase& promise) {
    promise.waiting = true;
    waiters_.push_back({&promise, false, false});
    promise.waiterSlot = waiters_.size();
}

void AsyncScheduler::MakeReady(const Signal& signal) {
    for (Waiter& waiter : waiters_) {
        if (waiter.promise == signal.promise && waiter.promise->serial == signal.serial) {
            waiter.ready = true;
        }
    }
}

void AsyncScheduler::Adopt(TaskPromiseBase& promise) {
    if (promise.detachedSlot == 0) {
        detached_.push_back(&promise);
        promise.detachedSlot = detached_.size();
    }
}

// A stored slot can be out of date, since `RunPass` empties entries without resetting it, so the
// entry must still hold this promise before it is cleared.
void AsyncScheduler::Forget(TaskPromiseBase& promise) {
    // The slots are emptied here and the lists closed up at the end of the next pass.
    if (const std::size_t slot = promise.waiterSlot;
        slot != 0 && slot <= waiters_.size() && waiters_[slot - 1].promise == &promise) {
        waiters_[slot - 1].promise = nullptr;
    }
    if (const std::size_t slot = promise.detachedSlot;
        slot != 0 && slot <= detached_.size() && detached_[slot - 1] == &promise) {
        detached_[slot - 1] = nullptr;
    }
    promise.waiterSlot = promise.detachedSlot = 0;
}

// Closing the gaps shifts entries, so each survivor's slot is rewritten. `RunPass` walks by index
// and calls this only after its loops.
void AsyncScheduler::Compact() {
    std::erase_if(waiters_, [](const Waiter& w) { return w.promise == nullptr; });
    for (std::size_t i = 0; i < waiters_.size(); ++i) {
        waiters_[i].promise->waiterSlot = i + 1;
    }
    std::erase(detached_, nullptr);
    for (std::size_t i = 0; i < detached_.size(); ++i) {
        detached_[i]->detachedSlot = i + 1;
    }
}

bool AsyncScheduler::ChainAlive(const TaskPromiseBase& promise) const {
    for (const TaskPromiseBase* p = &promise; p != nullptr; p = p->parent) {
        if (p->owner && ResolveObject(p->owner) == nullptr) {
            return false;
        }
    }
    return true;
}

void AsyncScheduler::Cancel(TaskPromiseBase& promise) {
    TaskPromiseBase* root = &promise;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    if (root->detached) {
        root->self.destroy();
    }
    // A root someone still holds stays suspended; its holder destroys it.
}

void AsyncScheduler::RunPass(float unscaledTime) {
    // Frames resumed here may make others ready; keep going until nothing more is due.
    bool progressed = true;
    // The cap keeps frames that become due again at once from holding up the game loop forever;
    // after 64 rounds they wait for the next pass.
    for (int round = 0; progressed && round < 64; ++round) {
        progressed = false;
        for (std::size_t i = 0; i < waiters_.size(); ++i) {
            // Copied, because a resumed frame may push another waiter and reallocate the vector.
            Waiter waiter = waiters_[i];
            if (waiter.promise == nullptr) {
                continue;
            }
            const bool due = waiter.timed ? unscaledTime >= waiter.promise->wakeTime : waiter.ready;
            if (!due) {
                continue;
            }
            // Emptied before resuming: a frame that suspends again gets a fresh entry, which must
            // not be wiped.
            waiters_[i].promise = nullptr;
            TaskPromiseBase& promise = *waiter.promise;
            promise.waiting = false;
            if (!ChainAlive(promise)) {
                // This may destroy the frame that holds `promise`, so nothing may touch it
                // afterwards.
                Cancel(promise);
                continue;
            }
            progressed = true;
            promise.self.resume();
        }
    }
    Compact();
}

std::size_t AsyncScheduler::WaitingCount() const {
    return static_cast<std::size_t>(std::count_if(
        waiters_.begin(), waiters_.end(), [](const Waiter& w) { return w.promise != nullptr; }));
}

}  // namespace cf
