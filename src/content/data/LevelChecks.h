#pragma once

#include "content/data/ContentProblem.h"
#include "content/data/LevelData.h"

namespace cf {

class UpgradeLibrary;

/// What a level needs beyond well-formed values in range: layout lines of one length, turrets
/// and pieces standing on cubes, turret templates and upgrade keys that `upgrades` knows, and
/// at least one upgrade set. Adds one problem per fault, naming the level's file, the key or
/// layout line and what is wrong.
void CheckLevel(const LevelData& level, const UpgradeLibrary& upgrades, ContentProblems& problems);

}  // namespace cf
