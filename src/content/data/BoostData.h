#pragma once

#include <string>
#include <vector>

#include "content/data/ContentProblem.h"

namespace cf {

/// A boost the pre-game screen sells for one level: the upgrade it applies at once (a turret
/// upgrade places its turret on a free peg, a level upgrade rises one level).
struct BoostData {
    std::string key;
    std::string title;
    int price = 0;
    std::string upgrade;
};

/// Reads the boosts file; every upgrade must be one of `upgradeKeys`. False after adding to
/// `problems` everything wrong, each naming the file, the key and what is wrong.
bool ReadBoostData(const std::string& path, const std::vector<std::string>& upgradeKeys,
                   std::vector<BoostData>& out, ContentProblems& problems);

}  // namespace cf
