#include "content/GameContent.h"

#include "platform/Engine.h"

namespace cf {

void RegisterGameContent(Engine& engine) {
    engine.Scenes().Register("Empty", nullptr);
}

void StartGame(Engine& engine) {
    engine.Scenes().LoadNow("Empty", LoadSceneMode::Single);
}

}  // namespace cf
