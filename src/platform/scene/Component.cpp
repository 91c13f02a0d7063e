#include "platform/scene/Component.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace cf {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

const std::string& Component::Name() const {
    return owner_->Name();
}

bool Component::IsActiveAndEnabled() const {
    return liveEnabled_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (owner_->inBuild_ || destroyed_ || !owner_->ActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        if (!created_) {
            created_ = true;
            OnCreate();
        }
        if (enabled_ && !liveEnabled_) {
            SetLive(true);
            OnEnable();
        }
    } else if (liveEnabled_) {
        SetLive(false);
        OnDisable();
    }
}

void Component::SetLive(bool live) {
    liveEnabled_ = live;
    Engine::Current().LiveChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_ || !owner_->ActiveInHierarchy()) {
        return {};  // an inactive object runs no routines
    }
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAll(*this);
}

}  // namespace cf
