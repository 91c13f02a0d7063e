#include "core/SceneSingleton.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace cf {

void RefuseSecondSingleton(Component& second, Component& registered) {
    LogError("Instance of this singleton already exists! New: " + second.GetGameObject().Name() +
             " | Existing: " + registered.GetGameObject().Name());
    Engine::Current().Destroy(&second.GetGameObject());
}

}  // namespace cf
