#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace cf {

/// Identity of one subscription; zero is never handed out so that it can mean "none".
using SubscriptionId = std::uint64_t;

/// A multicast change notification. Handlers run synchronously in subscription order. A handler
/// may subscribe or unsubscribe (itself or others) while the event is raised: a handler removed
/// during the raise is not called afterwards, one added during the raise waits for the next raise.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; returns the identity that unsubscribes it.
    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = ++lastId_;
        entries_.push_back({id, std::move(handler)});
        return id;
    }

    /// Removes the handler with this identity; false when there was none.
    bool Unsubscribe(SubscriptionId id) {
        for (Entry& entry : entries_) {
            if (entry.id == id) {
                entry.id = 0;
                dirty_ = true;
                if (raising_ == 0) {
                    Compact();
                }
                return true;
            }
        }
        return false;
    }

    /// Calls every handler subscribed before the raise began, in subscription order.
    void Raise(Args... args) {
        ++raising_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].id != 0) {
                // Copy so the handler survives its own unsubscription mid-call.
                Handler handler = entries_[i].handler;
                handler(args...);
            }
        }
        --raising_;
        if (raising_ == 0 && dirty_) {
            Compact();
        }
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& entry : entries_) {
            n += entry.id != 0 ? 1 : 0;
        }
        return n;
    }

    void Clear() {
        for (Entry& entry : entries_) {
            entry.id = 0;
        }
        dirty_ = true;
        if (raising_ == 0) {
            Compact();
        }
    }

private:
    struct Entry {
        SubscriptionId id = 0;
        Handler handler;
    };

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    SubscriptionId lastId_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace cf
