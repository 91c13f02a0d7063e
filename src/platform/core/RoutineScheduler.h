#pragma once

#include <cstdint>
#include <memory>
#include <vector>
#include "platform/core/Coroutine.h"

#include "platform/core/Routine.h"
#include "platform/core/RoutineOwner.h"
#include "platform/core/Time.h"

namespace cf {

/// Runs the timed routines of every component. Routines advance in the routine pass after the
/// frame's updates, or in the end-of-frame pass; a routine stops with its owner. Waits count
/// the scaled time of `clock`, the clock of the newest scheduler while it lives.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(RoutineOwner& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const RoutineOwner& owner);
    /// Whether `handle` names the routine started last and it still runs, so that nothing
    /// started since would come between it and a routine started now.
    bool IsNewest(RoutineHandle handle) const {
        return handle.id != 0 && !entries_.empty() && entries_.back()->id == handle.id &&
               !entries_.back()->stopped;
    }

    enum class Pass { Update, EndOfFrame };
    /// Advances every routine whose wait is over; `frame` is the frame under way.
    void RunPass(Pass pass, long frame);
    std::size_t RunningCount() const;

private:
    using Handle = std::coroutine_handle<Routine::promise_type>;
    struct Entry {
        std::uint64_t id = 0;
        RoutineOwner* owner = nullptr;
        Handle root;
        long suspendFrame = 0;
        bool suspendedInEndOfFrame = false;
        bool running = false;
        bool stopped = false;
    };
    /// Drives one routine as far as it can go in this pass; true when it has ended.
    bool Drive(Entry& entry, Pass pass, long frame);
    static Handle Innermost(Handle root);
    static void DestroyChain(Handle root);
    void Compact();
    void MarkStopped(Entry& entry);
    Entry* Find(std::uint64_t id);

    const Time& clock_;
    const Time* previousClock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 0;
    bool inPass_ = false;
    bool inEndOfFrame_ = false;
};

}  // namespace cf
