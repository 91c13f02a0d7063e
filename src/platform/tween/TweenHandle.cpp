#include "platform/tween/TweenHandle.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenService.h"

namespace cf {

namespace {

void ReportNested() {
    LogError("tween: a tween inside a sequence is driven by its sequence; end the sequence");
}

}  // namespace

bool TweenHandle::IsActive() const {
    return service_ != nullptr && service_->Find(index_, generation_) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenService::Slot* s = service_ ? service_->Find(index_, generation_) : nullptr;
    return s != nullptr && s->playing;
}

bool TweenHandle::EndsOnItsOwn() const {
    const TweenService::Slot* s = service_ ? service_->Find(index_, generation_) : nullptr;
    if (s == nullptr) {
        return false;
    }
    if (s->parent != TweenService::kNone) {
        ReportNested();
        return false;
    }
    return true;
}

void TweenHandle::Complete(bool withCallbacks) {
    if (!EndsOnItsOwn()) {
        return;
    }
    TweenService::CallbackScope scope(*service_);
    service_->CompleteSlot(index_, withCallbacks);
}

void TweenHandle::Kill(bool complete) {
    if (complete) {
        Complete(true);
        return;
    }
    if (!EndsOnItsOwn()) {
        return;
    }
    TweenService::CallbackScope scope(*service_);
    service_->KillSlot(index_);
}

void TweenHandle::Pause() {
    if (TweenService::Slot* s = service_ ? service_->Find(index_, generation_) : nullptr) {
        s->playing = false;
    }
}

void TweenHandle::Play() {
    if (TweenService::Slot* s = service_ ? service_->Find(index_, generation_) : nullptr) {
        s->playing = true;
    }
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (TweenService::Slot* s = service_ ? service_->Find(index_, generation_) : nullptr) {
        s->onUpdate = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenService::Slot* s = service_ ? service_->Find(index_, generation_) : nullptr) {
        s->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenService::Slot* s = service_ ? service_->Find(index_, generation_) : nullptr) {
        s->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    TweenService::Slot* s = service_ ? service_->Find(index_, generation_) : nullptr;
    if (s == nullptr) {
        return *this;
    }
    if (s->started || s->parent != TweenService::kNone) {
        LogError("tween: a delay can only be set before the tween starts or joins a sequence");
        return *this;
    }
    s->delay = std::max(0.0f, seconds);
    s->delayLeft = s->delay;
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (TweenService::Slot* s = service_ ? service_->Find(index_, generation_) : nullptr) {
        s->unscaled = unscaled;
    }
    return *this;
}

CompletionSource<TweenEnd> TweenHandle::AsyncWaitForCompletion() const {
    TweenService::Slot* s = service_ ? service_->Find(index_, generation_) : nullptr;
    if (s == nullptr) {
        CompletionSource<TweenEnd> ended;
        ended.TrySetResult(TweenEnd::Killed);
        return ended;
    }
    if (!s->done) {
        s->done.emplace();
    }
    return *s->done;
}

}  // namespace cf
