#pragma once

#include <functional>

namespace cf {

class Transform;

/// Where a flying coin lands: the cash and gem counters. The currency display implements it
/// and tells where the current one is, so that coins need not know the screens.
class CoinDestination {
public:
    virtual ~CoinDestination() = default;
    virtual Transform* GemTargetTransform() const = 0;
    virtual Transform* CoinTargetTransform() const = 0;

    /// The destination coins fly to now, or nullptr.
    static CoinDestination* Current() { return Locator() ? Locator()() : nullptr; }
    /// Wired in content to the currency display.
    static std::function<CoinDestination*()>& Locator() {
        static std::function<CoinDestination*()> locator;
        return locator;
    }
};

}  // namespace cf
