#pragma once

#include <string>
#include <vector>

#include "content/data/ContentProblem.h"
#include "economy/BoostData.h"

namespace cf {

/// Reads the boosts file; every upgrade must be one of `upgradeKeys`. False after adding to
/// `problems` everything wrong, each naming the file, the key and what is wrong.
bool ReadBoostData(const std::string& path, const std::vector<std::string>& upgradeKeys,
                   std::vector<BoostData>& out, ContentProblems& problems);

}  // namespace cf
