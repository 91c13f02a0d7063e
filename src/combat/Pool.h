#pragma once

#include <string>

#include "platform/scene/Template.h"

namespace cf {

/// One authored pool: `size` copies of `templateObject` kept under `tag`.
struct Pool {
    /// Unique among the pools of a manager.
    std::string tag;
    Template templateObject;
    int size = 0;
};

}  // namespace cf
