#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arena/GameplayPlayerReference.h"
#include "arena/PlayerReferenceRegistry.h"
#include "content/data/BoostFile.h"
#include "content/data/LevelData.h"
#include "core/BootSettings.h"
#include "worldmap/WorldMapData.h"

namespace cf {

class ContentReader;
class Material;

/// The game's data assets, read once from the content folder and kept for the life of the
/// engine: colours, upgrades, levels and the scene list they make.
class GameAssets {
public:
    /// Reads every data file; false with `error` naming the file and what is wrong.
    bool Load(const std::string& contentDir, std::string& error);

    const std::shared_ptr<PlayerReferenceRegistry>& Colors() const { return colors_; }
    const PlayerReferencePtr& Neutral() const { return neutral_; }
    const std::shared_ptr<Material>& TurretUiMaterial() const { return turretUiMaterial_; }
    const BootSettings& Boot() const { return boot_; }
    /// The level scenes by name, the tutorial among them.
    const std::map<std::string, LevelData>& Levels() const { return levels_; }
    /// The regions of the world map; none when the game has no map file.
    const WorldMapData& WorldMap() const { return worldMap_; }
    /// Every this many wins pay gems besides cash; 0 never does.
    int GemsEvery() const { return gemsEvery_; }
    int GemReward() const { return gemReward_; }
    /// What the pre-game screen sells; none without a boosts file.
    const std::vector<BoostData>& Boosts() const { return boosts_; }

private:
    bool LoadColors(const std::string& path, ContentProblems& problems);
    bool LoadUpgrades(const std::string& path, ContentProblems& problems);
    /// game.json and the levels it names; false when the list of levels is not whole.
    bool LoadGame(const std::string& contentDir, bool upgradesOk, ContentProblems& problems);
    /// One level file named at `where` in game.json; nullptr when it cannot be played.
    const LevelData* LoadLevel(const std::string& contentDir, const std::string& file,
                               const std::string& where, bool checkUpgrades, ContentReader& game,
                               ContentProblems& problems);
    void LoadWorldMap(const std::string& path, ContentProblems& problems);
    void LoadBoosts(const std::string& path, ContentProblems& problems);

    std::shared_ptr<PlayerReferenceRegistry> colors_ = std::make_shared<PlayerReferenceRegistry>();
    PlayerReferencePtr neutral_;
    std::shared_ptr<Material> turretUiMaterial_;
    BootSettings boot_;
    std::map<std::string, LevelData> levels_;
    WorldMapData worldMap_;
    std::vector<BoostData> boosts_;
    int gemsEvery_ = 5;
    int gemReward_ = 3;
};

/// The current engine's assets.
GameAssets& Assets();

}  // namespace cf
