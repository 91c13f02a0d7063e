#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Subscription.h"

namespace cf {

/// A multicast change notification. Handlers run synchronously in subscription order. A handler
/// may subscribe or unsubscribe (itself or others) while the event is raised: a handler removed
/// during the raise is not called afterwards, one added during the raise waits for the next raise.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// Adds a handler for as long as the returned subscription lives.
    Subscription Subscribe(Handler handler) {
        if (!handlers_) {
            handlers_ = std::make_shared<Handlers>();
        }
        handlers_->CompactIfIdle();
        const SubscriptionId id = ++handlers_->lastId;
        handlers_->entries.push_back({id, std::move(handler)});
        return Subscription(handlers_, id);
    }

    /// Room for `count` more handlers, for a caller that knows a crowd is about to subscribe.
    void Reserve(std::size_t count) {
        if (!handlers_) {
            handlers_ = std::make_shared<Handlers>();
        }
        handlers_->entries.reserve(handlers_->entries.size() + count);
    }

    /// Calls every handler subscribed before the raise began, in subscription order.
    void Raise(Args... args) {
        if (!handlers_) {
            return;
        }
        // Held so that a handler may drop the last owner of this event mid-raise.
        const std::shared_ptr<Handlers> handlers = handlers_;
        handlers->CompactIfIdle();
        ++handlers->raising;
        const std::size_t count = handlers->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers->entries[i].handler) {
                // Copy so the handler survives its own unsubscription mid-call.
                Handler handler = handlers->entries[i].handler;
                handler(args...);
            }
        }
        --handlers->raising;
    }

    std::size_t Count() const {
        if (!handlers_) {
            return 0;
        }
        return static_cast<std::size_t>(
            std::count_if(handlers_->entries.begin(), handlers_->entries.end(),
                          [](const Entry& entry) { return static_cast<bool>(entry.handler); }));
    }

    /// Removes every handler; their subscriptions become inert.
    void Clear() {
        if (handlers_) {
            for (Entry& entry : handlers_->entries) {
                entry.handler = nullptr;
            }
            handlers_->dirty = true;
        }
    }

private:
    // An entry whose handler is empty has been removed; entries stay in id order.
    struct Entry {
        SubscriptionId id = 0;
        Handler handler;
    };

    struct Handlers final : SubscriptionSource {
        // Compaction waits for the next subscription or raise, so that a scene tearing down many
        // subscribers of one event costs a lookup each rather than a pass over the list each.
        void Remove(SubscriptionId id) override {
            const auto it = std::lower_bound(
                entries.begin(), entries.end(), id,
                [](const Entry& entry, SubscriptionId wanted) { return entry.id < wanted; });
            if (it != entries.end() && it->id == id) {
                it->handler = nullptr;
                dirty = true;
            }
        }
        void CompactIfIdle() {
            if (raising == 0 && dirty) {
                std::erase_if(entries, [](const Entry& e) { return !e.handler; });
                dirty = false;
            }
        }

        std::vector<Entry> entries;
        SubscriptionId lastId = 0;
        int raising = 0;
        bool dirty = false;
    };

    // Made on the first subscription, so an event nobody listens to costs no allocation.
    std::shared_ptr<Handlers> handlers_;
};

}  // namespace cf
