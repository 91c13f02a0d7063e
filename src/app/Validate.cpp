#include "app/Validate.h"

#include <ostream>

#include "content/data/GameAssets.h"
#include "content/wiring/GameContent.h"
#include "platform/engine/Engine.h"

namespace cf {

int RunValidate(const std::string& contentDir, std::ostream& out) {
    Engine engine;
    std::string error;
    if (!RegisterGameContent(engine, contentDir, error)) {
        out << error << "\n";
        return 1;
    }
    const GameAssets& assets = Assets();
    out << contentDir << ": " << assets.Boot().AllGameLevels.size() << " levels"
        << (assets.Boot().doesGameHaveTutorialScene ? " and the tutorial" : "")
        << (assets.WorldMap().regions.empty()
                ? ""
                : " in " + std::to_string(assets.WorldMap().regions.size()) + " regions")
        << ", no problems\n";
    return 0;
}

}  // namespace cf
