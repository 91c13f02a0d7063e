#include "platform/scene/VirtualCamera.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace cf {
namespace {

struct VirtualCameraList {
    std::vector<VirtualCamera*> enabled;
    unsigned long enableCount = 0;
};

VirtualCameraList& List() {
    return Engine::Current().GetService<VirtualCameraList>();
}

}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() {
    // This is the live list, so enabling or disabling a camera while iterating over it invalidates
    // the iteration.
    return List().enabled;
}

void VirtualCamera::OnEnable() {
    VirtualCameraList& list = List();
    // The count never goes down, so re-enabling a camera ranks it as newest.
    enableOrder_ = ++list.enableCount;
    list.enabled.push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(List().enabled, this);
}

}  // namespace cf
