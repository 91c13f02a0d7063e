#pragma once

#include <functional>

#include "platform/tween/TweenHandle.h"

namespace cf {

/// A tween made of other tweens, intervals and callbacks on one timeline. Parts are added
/// before the sequence first steps; the tweens it holds are then driven by it alone.
class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;

    /// Places a fresh tween after everything added so far (its delay counts on the timeline).
    TweenSequence& Append(const TweenHandle& tween);
    /// Places a fresh tween at the start of the last appended one, so the two run together.
    TweenSequence& Join(const TweenHandle& tween);
    TweenSequence& AppendInterval(float seconds);
    /// Calls `callback` once the timeline reaches the end of everything added so far.
    TweenSequence& AppendCallback(std::function<void()> callback);

private:
    friend class TweenService;
    void Place(const TweenHandle& tween, bool join);
    TweenSequence(TweenService* service, std::uint32_t index, std::uint32_t generation)
        : TweenHandle(service, index, generation) {}
};

}  // namespace cf
