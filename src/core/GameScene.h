#pragma once

#include <string>

namespace cf {

/// One level scene of the play order.
struct GameScene {
    std::string SceneName;
};

}  // namespace cf
