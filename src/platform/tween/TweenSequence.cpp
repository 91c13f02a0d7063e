#include "platform/tween/TweenSequence.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/tween/TweenService.h"

namespace cf {

TweenSequence& TweenSequence::Append(const TweenHandle& tween) {
    Place(tween, false);
    return *this;
}

TweenSequence& TweenSequence::Join(const TweenHandle& tween) {
    Place(tween, true);
    return *this;
}

void TweenSequence::Place(const TweenHandle& tween, bool join) {
    TweenService::Slot* s = service_ ? service_->OpenSequence(*this) : nullptr;
    if (s == nullptr) {
        return;
    }
    TweenService::Slot* child =
        tween.service_ == service_ ? service_->Find(tween.index_, tween.generation_) : nullptr;
    if (child == nullptr || child->kind == TweenService::Kind::Sequence ||
        child->parent != TweenService::kNone || child->started) {
        LogError("tween sequence: only a fresh tween that is in no sequence can be added");
        return;
    }
    child->parent = index_;
    const float at = join ? s->lastStart : s->duration;
    s->items.push_back({at, tween.index_, tween.generation_, false, nullptr});
    s->lastStart = at;
    s->duration = std::max(s->duration, at + child->delay + child->duration);
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (TweenService::Slot* s = service_ ? service_->OpenSequence(*this) : nullptr) {
        s->duration += std::max(0.0f, seconds);
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (TweenService::Slot* s = service_ ? service_->OpenSequence(*this) : nullptr) {
        s->items.push_back({s->duration, TweenService::kNone, 0, false, std::move(callback)});
    }
    return *this;
}

}  // namespace cf
