#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/CompletionSource.h"
#include "platform/core/Ease.h"

namespace cf {

class TweenService;

/// How a tween ended, as those awaiting it see it.
enum class TweenEnd { Completed, Killed };

/// A small value naming one tween (or sequence) of the tweening service. It goes stale when the
/// tween ends; every call on a stale or empty handle does nothing and answers "not active".
/// Valid only within the engine whose service made it.
class TweenHandle {
public:
    TweenHandle() = default;

    /// The tween has not ended (it may still be waiting out its delay, or be paused).
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Snaps to the end state and ends; with callbacks the completion callback runs.
    void Complete(bool withCallbacks = true);
    /// Ends where it is, without callbacks; with `complete` it completes instead.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    /// Called after every step that moved the tween.
    TweenHandle& OnUpdate(std::function<void()> callback);
    /// Called once when the tween reaches (or is completed to) its end; not when killed.
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Default: out-quad. Sequences ignore it.
    TweenHandle& SetEase(Ease ease);
    /// Seconds to wait before the tween starts; start values are read when it starts.
    TweenHandle& SetDelay(float seconds);
    /// With `unscaled`, runs on unscaled time and goes on while the game is paused.
    TweenHandle& SetUpdate(bool unscaled);

    /// Awaitable from an async sequence; gives how the tween ended. A handle that is no longer
    /// active answers at once with `Killed`.
    CompletionSource<TweenEnd> AsyncWaitForCompletion() const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenService;
    friend class TweenSequence;
    TweenHandle(TweenService* service, std::uint32_t index, std::uint32_t generation)
        : service_(service), index_(index), generation_(generation) {}
    /// Active and not inside a sequence; a tween in one is driven by it, and asking logs why.
    bool EndsOnItsOwn() const;

    TweenService* service_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace cf
