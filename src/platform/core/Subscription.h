#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace cf {

/// Identity of one handler within an event; zero is never handed out so that it can mean "none".
using SubscriptionId = std::uint64_t;

/// What a subscription needs of its event: a way to take its handler out. Held weakly, so an
/// event that dies first leaves its subscriptions harmless.
class SubscriptionSource {
public:
    virtual ~SubscriptionSource() = default;
    virtual void Remove(SubscriptionId id) = 0;
};

/// One handler's place in an event. Move-only; the handler is removed when this is reset or
/// destroyed, so a subscriber holds it as a member and needs no hand-written unsubscription.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<SubscriptionSource> source, SubscriptionId id)
        : source_(std::move(source)), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            source_ = std::move(other.source_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    /// Removes the handler now; a handler removed during a raise is not called afterwards.
    void Reset() {
        if (id_ == 0) {
            return;
        }
        if (std::shared_ptr<SubscriptionSource> source = source_.lock()) {
            source->Remove(id_);
        }
        source_.reset();
        id_ = 0;
    }

    /// True while the handler is subscribed to an event that still exists.
    bool Active() const { return id_ != 0 && !source_.expired(); }

private:
    std::weak_ptr<SubscriptionSource> source_;
    SubscriptionId id_ = 0;
};

}  // namespace cf
