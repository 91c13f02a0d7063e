#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace cf {
namespace {
// A routine names its wait inside its own body, where only the running clock is at hand.
const Time* g_clock = nullptr;
}  // namespace

// A child that throws counts as finished, so its parent goes on in Drive.
void Routine::promise_type::unhandled_exception() {
    LogError("A timed routine threw and was stopped");
    done = true;
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = RoutineWait::ScaledSeconds;
    wakeTime = (g_clock != nullptr ? g_clock->TimeSinceStart() : 0.0f) + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine childRoutine) {
    wait = RoutineWait::Child;
    // The promise now owns the child's frame; Drive or DestroyChain must free it.
    child = childRoutine.Release();
    return {};
}

RoutineScheduler::RoutineScheduler(const Time& clock) : clock_(clock), previousClock_(g_clock) {
    g_clock = &clock;
}

RoutineScheduler::~RoutineScheduler() {
    g_clock = previousClock_;
    for (auto& entry : entries_) {
        if (entry->root) {
            DestroyChain(entry->root);
        }
    }
}

RoutineHandle RoutineScheduler::Start(RoutineOwner& owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->id = ++nextId_;
    entry->owner = &owner;
    entry->root = routine.Release();
    entry->suspendFrame = clock_.FrameCount();
    if (!entry->root) {
        return {};
    }
    Entry* raw = entry.get();
    const auto id = raw->id;
    entries_.push_back(std::move(entry));
    ++owner.routines_;
    // A routine runs to its first wait at once, like a plain call.
    if (Drive(*raw, inEndOfFrame_ ? Pass::EndOfFrame : Pass::Update, raw->suspendFrame)) {
        MarkStopped(*raw);
    }
    // One that has ended goes now; the list closes up at the end of the next pass.
    if (Entry* started = Find(id); started != nullptr && started->stopped && !started->running) {
        DestroyChain(started->root);
        started->root = {};
    }
    return {id};
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    // Entries stay in the order they were started, which is the order of their ids.
    auto it = std::lower_bound(
        entries_.begin(), entries_.end(), id,
        [](const std::unique_ptr<Entry>& entry, std::uint64_t key) { return entry->id < key; });
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

// The flag makes repeated stops harmless: the owner's count drops once per routine, and StopAll
// relies on that count to return early.
void RoutineScheduler::MarkStopped(Entry& entry) {
    if (!entry.stopped) {
        entry.stopped = true;
        --entry.owner->routines_;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* entry = Find(handle.id);
    if (entry == nullptr) {
        return;
    }
    MarkStopped(*entry);
    // During a pass Drive may still be reading this frame, for instance while an Until predicate
    // runs with `running` unset, so freeing is left to Compact.
    if (!inPass_ && !entry->running) {
        DestroyChain(entry->root);
        entry->root = {};
    }
}

void RoutineScheduler::StopAll(const RoutineOwner& owner) {
    if (owner.routines_ == 0) {
        return;
    }
    for (auto& entry : entries_) {
        if (entry->owner == &owner) {
            MarkStopped(*entry);
            if (!inPass_ && !entry->running) {
                DestroyChain(entry->root);
                entry->root = {};
            }
        }
    }
}

RoutineScheduler::Handle RoutineScheduler::Innermost(Handle root) {
    Handle h = root;
    while (h.promise().wait == RoutineWait::Child && h.promise().child) {
        h = h.promise().child;
    }
    return h;
}

void RoutineScheduler::DestroyChain(Handle root) {
    Handle h = root;
    while (h) {
        // Read the link before destroying, because the promise lives inside the frame.
        Handle next = h.promise().wait == RoutineWait::Child ? h.promise().child : Handle{};
        h.destroy();
        h = next;
    }
}

bool RoutineScheduler::Drive(Entry& entry, Pass pass, long frame) {
    const float now = clock_.TimeSinceStart();
    // Bounded so that a routine of nested children finishing at once cannot spin forever.
    for (int guard = 0; guard < 1024; ++guard) {
        if (entry.stopped) {
            return true;
        }
        Handle h = Innermost(entry.root);
        Routine::promise_type& p = h.promise();
        if (p.done) {
            if (h == entry.root) {
                return true;
            }
            // Find the parent of the finished child and let it go on.
            Handle parent = entry.root;
            while (parent.promise().child != h) {
                parent = parent.promise().child;
            }
            h.destroy();
            parent.promise().child = {};
            parent.promise().wait = RoutineWait::None;
            continue;
        }
        const bool waitedAFrame = entry.suspendFrame < frame;
        bool ready = false;
        switch (p.wait) {
            case RoutineWait::None:
                ready = true;
                break;
            case RoutineWait::NextFrame:
                ready = pass == Pass::Update && waitedAFrame;
                break;
            case RoutineWait::ScaledSeconds:
                ready = pass == Pass::Update && waitedAFrame && now >= p.wakeTime;
                break;
            case RoutineWait::Until:
                ready = pass == Pass::Update && waitedAFrame && p.until && p.until();
                break;
            case RoutineWait::EndOfFrame:
                ready = pass == Pass::EndOfFrame && (waitedAFrame || !entry.suspendedInEndOfFrame);
                break;
            case RoutineWait::Child:
                ready = false;
                break;
        }
        if (!ready) {
            return false;
        }
        p.wait = RoutineWait::None;
        entry.running = true;
        h.resume();
        entry.running = false;
        entry.suspendFrame = frame;
        entry.suspendedInEndOfFrame = pass == Pass::EndOfFrame;
        if (!h.promise().done && h.promise().wait != RoutineWait::Child) {
            return false;
        }
    }
    LogError("A timed routine did not settle within one pass and was stopped");
    return true;
}

void RoutineScheduler::RunPass(Pass pass, long frame) {
    inPass_ = true;
    inEndOfFrame_ = pass == Pass::EndOfFrame;
    // Routines started during the pass have already run to their first wait.
    const std::size_t count = entries_.size();
    // Indexing survives the growth of `entries_` when a routine starts another.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped) {
            continue;
        }
        if (Drive(entry, pass, frame)) {
            MarkStopped(entry);
        }
    }
    inPass_ = false;
    inEndOfFrame_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) {
        // A running entry stays for a later pass. Erasing keeps the rest in id order, which Find's
        // binary search needs.
        if (!entry->stopped || entry->running) {
            return false;
        }
        DestroyChain(entry->root);
        return true;
    });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace cf
