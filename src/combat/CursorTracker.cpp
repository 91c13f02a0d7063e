#include "combat/CursorTracker.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Transform.h"

namespace cf {

void CursorTracker::OnLateUpdate() {
    const glm::vec2 pointer = Engine::Current().GetInput().PointerPosition();
    GetTransform().SetPosition(glm::vec3(pointer, 0.0f));
}

}  // namespace cf
