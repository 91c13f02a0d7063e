#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"

namespace cf {

namespace {

glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float e) {
    // Written out so that e == 1 lands exactly on `to`.
    return from * (1.0f - e) + to * e;
}

glm::vec3 Snap(glm::vec3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

}  // namespace

TweenService::CallbackScope::~CallbackScope() {
    if (--service_.depth_ == 0) {
        service_.ReleasePending();
    }
}

TweenService& Tweens() {
    return Engine::Current().GetService<TweenService>();
}

void TweenService::SetCapacity(int tweens, int sequences) {
    int haveTweens = 0;
    int haveSequences = 0;
    for (const auto& slot : slots_) {
        ++(slot->forSequences ? haveSequences : haveTweens);
    }
    const std::size_t total = slots_.size() +
                              static_cast<std::size_t>(std::max(0, tweens - haveTweens)) +
                              static_cast<std::size_t>(std::max(0, sequences - haveSequences));
    slots_.reserve(total);
    freeTweens_.reserve(total);
    freeSequences_.reserve(total);
    pendingRelease_.reserve(total);
    active_.reserve(total);
    for (; haveTweens < tweens; ++haveTweens) {
        freeTweens_.push_back(static_cast<std::uint32_t>(slots_.size()));
        slots_.push_back(std::make_unique<Slot>());
    }
    for (; haveSequences < sequences; ++haveSequences) {
        freeSequences_.push_back(static_cast<std::uint32_t>(slots_.size()));
        auto slot = std::make_unique<Slot>();
        slot->forSequences = true;
        slot->items.reserve(4);
        slots_.push_back(std::move(slot));
    }
}

std::uint32_t TweenService::Acquire(Kind kind) {
    std::vector<std::uint32_t>& pool = kind == Kind::Sequence ? freeSequences_ : freeTweens_;
    std::uint32_t index = 0;
    if (!pool.empty()) {
        index = pool.back();
        pool.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        auto slot = std::make_unique<Slot>();
        slot->forSequences = kind == Kind::Sequence;
        slots_.push_back(std::move(slot));
    }
    Slot& s = *slots_[index];
    s.live = true;
    s.playing = true;
    s.started = false;
    s.unscaled = false;
    s.snapping = false;
    s.hasFrom = false;
    s.kind = kind;
    s.ease = Ease::OutQuad;
    s.delay = 0.0f;
    s.delayLeft = 0.0f;
    s.elapsed = 0.0f;
    s.duration = 0.0f;
    s.power = 0.0f;
    s.jumps = 1;
    s.from = glm::vec3(0.0f);
    s.to = glm::vec3(0.0f);
    s.parent = kNone;
    s.lastStart = 0.0f;
    ++live_;
    if (!updating_ && active_.size() == active_.capacity()) {
        CompactActive();
    }
    active_.push_back({index, s.generation});
    return index;
}

TweenHandle TweenService::StartTransformTween(Kind kind, Transform& transform, glm::vec3 target,
                                              float duration) {
    const std::uint32_t index = Acquire(kind);
    Slot& s = *slots_[index];
    s.target = Ref<GameObject>(&transform.Owner());
    s.to = target;
    s.duration = std::max(0.0f, duration);
    return TweenHandle(this, index, s.generation);
}

TweenHandle TweenService::Jump(Transform& transform, glm::vec3 target, float power, int jumps,
                               float duration, bool snapping) {
    if (jumps < 1) {
        LogError("tween: a jump needs at least one hop, got " + std::to_string(jumps) +
                 "; making one");
        jumps = 1;
    }
    TweenHandle handle = StartTransformTween(Kind::Jump, transform, target, duration);
    Slot& s = *slots_[handle.index_];
    s.power = power;
    s.jumps = jumps;
    s.snapping = snapping;
    return handle;
}

TweenHandle TweenService::Move(Transform& transform, glm::vec3 target, float duration,
                               bool snapping) {
    TweenHandle handle = StartTransformTween(Kind::Move, transform, target, duration);
    slots_[handle.index_]->snapping = snapping;
    return handle;
}

TweenHandle TweenService::Scale(Transform& transform, glm::vec3 target, float duration) {
    return StartTransformTween(Kind::Scale, transform, target, duration);
}

TweenHandle TweenService::Scale(Transform& transform, float uniformTarget, float duration) {
    return Scale(transform, glm::vec3(uniformTarget), duration);
}

TweenHandle TweenService::MaterialFloat(const std::shared_ptr<Material>& material,
                                        std::string_view parameter, float target, float duration) {
    if (material == nullptr) {
        if (reportedMissingMaterial_.insert(std::string(parameter)).second) {
            LogError("tween: no material to animate '" + std::string(parameter) + "' on");
        }
        return {};
    }
    // The material logs an unknown parameter itself, once per name.
    if (!material->GetFloat(parameter)) {
        return {};
    }
    const std::uint32_t index = Acquire(Kind::MaterialFloat);
    Slot& s = *slots_[index];
    s.material = material;
    s.parameter.assign(parameter);
    s.to.x = target;
    s.duration = std::max(0.0f, duration);
    return TweenHandle(this, index, s.generation);
}

TweenHandle TweenService::MaterialFloat(const std::shared_ptr<Material>& material,
                                        std::string_view parameter, float from, float target,
                                        float duration) {
    TweenHandle handle = MaterialFloat(material, parameter, target, duration);
    if (handle.service_ != nullptr) {
        Slot& s = *slots_[handle.index_];
        s.from.x = from;
        s.hasFrom = true;
    }
    return handle;
}

TweenHandle TweenService::Value(float from, float target, float duration,
                                std::function<void(float)> setter) {
    const std::uint32_t index = Acquire(Kind::Value);
    Slot& s = *slots_[index];
    s.from.x = from;
    s.to.x = target;
    s.hasFrom = true;
    s.duration = std::max(0.0f, duration);
    s.setter = std::move(setter);
    return TweenHandle(this, index, s.generation);
}

TweenSequence TweenService::Sequence() {
    const std::uint32_t index = Acquire(Kind::Sequence);
    return TweenSequence(this, index, slots_[index]->generation);
}

void TweenService::KillAll() {
    CallbackScope scope(*this);
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i]->live) {
            Finish(i, TweenEnd::Killed, false);
        }
    }
    if (!updating_) {
        active_.clear();
    }
}

void TweenService::Update() {
    if (active_.empty()) {
        return;
    }
    const Time& time = Engine::Current().GetTime();
    const float scaled = time.DeltaTime();
    const float unscaled = time.UnscaledDeltaTime();
    CallbackScope scope(*this);
    updating_ = true;
    // Tweens started by callbacks during the pass take their first step next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ActiveEntry entry = active_[i];
        const Slot& s = *slots_[entry.index];
        if (s.live && s.generation == entry.generation && s.parent == kNone && s.playing) {
            Advance(entry.index, s.unscaled ? unscaled : scaled);
        }
    }
    updating_ = false;
    CompactActive();
}

void TweenService::CompactActive() {
    std::erase_if(active_, [this](const ActiveEntry& entry) {
        const Slot& s = *slots_[entry.index];
        return !s.live || s.generation != entry.generation || s.parent != kNone;
    });
}

TweenService::Slot* TweenService::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots_.size()) {
        return nullptr;
    }
    Slot& s = *slots_[index];
    return s.live && s.generation == generation ? &s : nullptr;
}

const TweenService::Slot* TweenService::Find(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<TweenService*>(this)->Find(index, generation);
}

TweenService::Slot* TweenService::OpenSequence(const TweenHandle& sequence) {
    Slot* s = Find(sequence.index_, sequence.generation_);
    if (s != nullptr && s->started) {
        LogError("tween sequence: parts can only be added before it starts");
        return nullptr;
    }
    return s;
}

void TweenService::Advance(std::uint32_t index, float dt) {
    Slot& s = *slots_[index];
    if (s.kind == Kind::Sequence) {
        AdvanceSequence(index, dt);
        return;
    }
    if (s.delayLeft > 0.0f) {
        s.delayLeft -= dt;
        if (s.delayLeft > 0.0f) {
            return;
        }
        dt = -s.delayLeft;  // the part of the step left over after the delay
        s.delayLeft = 0.0f;
    }
    if (s.started && dt <= 0.0f && s.elapsed < s.duration) {
        return;  // time stands still: nothing moves, nothing to report
    }
    if (!s.started && !Begin(s)) {
        Finish(index, TweenEnd::Killed, false);
        return;
    }
    StepTo(index, s.elapsed + dt);
}

bool TweenService::StepTo(std::uint32_t index, float elapsed) {
    Slot& s = *slots_[index];
    const std::uint32_t generation = s.generation;
    s.elapsed = std::min(elapsed, s.duration);
    if (!Render(s)) {
        Finish(index, TweenEnd::Killed, false);
        return false;
    }
    if (s.generation != generation) {
        return false;  // a setter ended it
    }
    if (s.onUpdate) {
        s.onUpdate();
        if (s.generation != generation) {
            return false;
        }
    }
    if (s.elapsed >= s.duration) {
        Finish(index, TweenEnd::Completed, true);
        return false;
    }
    return true;
}

void TweenService::AdvanceSequence(std::uint32_t index, float dt) {
    Slot& s = *slots_[index];
    const std::uint32_t generation = s.generation;
    if (s.delayLeft > 0.0f) {
        s.delayLeft -= dt;
        if (s.delayLeft > 0.0f) {
            return;
        }
        dt = -s.delayLeft;
        s.delayLeft = 0.0f;
    }
    const bool first = !s.started;
    s.started = true;
    if (!first && dt <= 0.0f) {
        return;
    }
    s.elapsed = std::min(s.elapsed + dt, s.duration);
    // Parts cannot be added once started, so the item list holds still under the callbacks.
    for (Item& item : s.items) {
        if (item.fired || s.elapsed < item.at) {
            continue;
        }
        if (item.index == kNone) {
            item.fired = true;
            if (item.callback) {
                item.callback();
            }
        } else if (!DriveChild(item, s.elapsed - item.at)) {
            item.fired = true;
        }
        if (s.generation != generation) {
            return;
        }
    }
    if (s.onUpdate) {
        s.onUpdate();
        if (s.generation != generation) {
            return;
        }
    }
    if (s.elapsed >= s.duration) {
        Finish(index, TweenEnd::Completed, true);
    }
}

bool TweenService::DriveChild(const Item& item, float t) {
    Slot* child = Find(item.index, item.generation);
    if (child == nullptr) {
        return false;
    }
    const float local = t - child->delay;
    if (local < 0.0f) {
        return true;  // still in its own delay
    }
    if (!child->started && !Begin(*child)) {
        Finish(item.index, TweenEnd::Killed, false);
        return false;
    }
    return StepTo(item.index, local);
}

bool TweenService::Begin(Slot& s) {
    switch (s.kind) {
        case Kind::Move:
        case Kind::Jump:
        case Kind::Scale: {
            GameObject* object = s.target.Get();
            if (object == nullptr) {
                return false;
            }
            const Transform& t = object->GetTransform();
            s.from = s.kind == Kind::Scale ? t.LocalScale() : t.Position();
            break;
        }
        case Kind::MaterialFloat:
            if (!s.hasFrom) {
                const std::shared_ptr<Material> material = s.material.lock();
                const std::optional<float> value =
                    material ? material->GetFloat(s.parameter) : std::nullopt;
                if (!value) {
                    return false;
                }
                s.from.x = *value;
            }
            break;
        case Kind::Value:
        case Kind::Sequence:
            break;
    }
    s.started = true;
    return true;
}

bool TweenService::Render(Slot& s) {
    const float e = s.duration > 0.0f ? ApplyEase(s.ease, s.elapsed / s.duration) : 1.0f;
    switch (s.kind) {
        case Kind::Move:
        case Kind::Jump: {
            GameObject* object = s.target.Get();
            if (object == nullptr) {
                return false;
            }
            glm::vec3 p = Lerp(s.from, s.to, e);
            if (s.kind == Kind::Jump && e < 1.0f) {
                // One parabola per hop, each touching down on the straight path.
                const float hops = e * static_cast<float>(s.jumps);
                const float u = hops - std::floor(hops);
                p.y += s.power * 4.0f * u * (1.0f - u);
            }
            object->GetTransform().SetPosition(s.snapping ? Snap(p) : p);
            return true;
        }
        case Kind::Scale: {
            GameObject* object = s.target.Get();
            if (object == nullptr) {
                return false;
            }
            object->GetTransform().SetLocalScale(Lerp(s.from, s.to, e));
            return true;
        }
        case Kind::MaterialFloat: {
            const std::shared_ptr<Material> material = s.material.lock();
            if (material == nullptr) {
                return false;
            }
            material->SetFloat(s.parameter, Lerp(s.from, s.to, e).x);
            return true;
        }
        case Kind::Value:
            if (s.setter) {
                s.setter(Lerp(s.from, s.to, e).x);
            }
            return true;
        case Kind::Sequence:
            return true;
    }
    return true;
}

void TweenService::CompleteSlot(std::uint32_t index, bool withCallbacks) {
    Slot& s = *slots_[index];
    if (!s.live) {
        return;
    }
    const std::uint32_t generation = s.generation;
    if (s.kind == Kind::Sequence) {
        s.started = true;
        for (Item& item : s.items) {
            if (item.fired) {
                continue;
            }
            item.fired = true;
            if (item.index == kNone) {
                if (withCallbacks && item.callback) {
                    item.callback();
                }
            } else if (Find(item.index, item.generation) != nullptr) {
                CompleteSlot(item.index, withCallbacks);
            }
            if (s.generation != generation) {
                return;
            }
        }
        Finish(index, TweenEnd::Completed, withCallbacks);
        return;
    }
    if (!s.started && !Begin(s)) {
        Finish(index, TweenEnd::Killed, false);
        return;
    }
    s.delayLeft = 0.0f;
    s.elapsed = s.duration;
    if (!Render(s)) {
        Finish(index, TweenEnd::Killed, false);
        return;
    }
    if (s.generation == generation) {
        Finish(index, TweenEnd::Completed, withCallbacks);
    }
}

void TweenService::KillSlot(std::uint32_t index) {
    Slot& s = *slots_[index];
    if (s.kind == Kind::Sequence) {
        for (const Item& item : s.items) {
            if (item.index != kNone && Find(item.index, item.generation) != nullptr) {
                Finish(item.index, TweenEnd::Killed, false);
            }
        }
    }
    Finish(index, TweenEnd::Killed, false);
}

void TweenService::Finish(std::uint32_t index, TweenEnd end, bool runCallbacks) {
    Slot& s = *slots_[index];
    if (!s.live) {
        return;
    }
    s.live = false;
    ++s.generation;
    --live_;
    std::function<void()> complete = std::move(s.onComplete);
    s.onComplete = nullptr;
    std::optional<CompletionSource<TweenEnd>> done = std::move(s.done);
    s.done.reset();
    Release(index);
    if (runCallbacks && end == TweenEnd::Completed && complete) {
        complete();
    }
    if (done) {
        done->TrySetResult(end);
    }
}

void TweenService::Release(std::uint32_t index) {
    pendingRelease_.push_back(index);
    if (depth_ == 0) {
        ReleasePending();
    }
}

void TweenService::ReleasePending() {
    for (const std::uint32_t index : pendingRelease_) {
        Slot& s = *slots_[index];
        s.onUpdate = nullptr;
        s.setter = nullptr;
        s.items.clear();
        s.target.Reset();
        s.material.reset();
        (s.forSequences ? freeSequences_ : freeTweens_).push_back(index);
    }
    pendingRelease_.clear();
}

}  // namespace cf
