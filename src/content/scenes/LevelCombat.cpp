#include "content/scenes/LevelCombat.h"

#include <string>
#include <utility>

#include "combat/ResourceManager.h"
#include "combat/TurretPeg.h"
#include "combat/TurretPegManager.h"
#include "content/data/GameAssets.h"
#include "content/data/LevelData.h"
#include "content/scenes/LevelGeometry.h"
#include "content/scenes/PieceRoster.h"
#include "content/templates/CombatTemplates.h"
#include "content/templates/CurrencyTemplates.h"
#include "content/templates/PieceTemplates.h"
#include "economy/UpgradeLibrary.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "screens/CurrencyCanvas.h"

namespace cf {

using level_geometry::CellCentre;

void BuildLevelCombat(Engine& engine, const LevelData& level) {
    // Every colour has a projectile pool under its tag, for whatever shoots in that colour.
    ResourceManagerSettings pools;
    const Template projectile = MakeProjectileTemplate(ProjectileLook{}, ProjectileKind::Plain);
    for (const auto& [key, colour] : Assets().Colors()->Entries()) {
        pools.pools.push_back({colour->ProjectileResourceString(), projectile, 24});
    }
    pools.pools.push_back({std::string(CurrencyCanvas::kCoinPoolTag), MakeCoinTemplate(), 10});
    engine.CreateObject("ResourceManager").AddComponent<ResourceManager>(std::move(pools));

    GameObject& pegRoot = engine.CreateObject("Pegs");
    TurretPegManagerSettings pegs;
    const PegLook look;
    int index = 0;
    for (int row = 0; row < level.rows; ++row) {
        for (int column = 0; column < level.columns; ++column) {
            if (level.At(column, row) != CellKind::Peg) {
                continue;
            }
            GameObject& peg =
                engine.Instantiate(MakePegTemplate(look, index++),
                                   CellCentre(level, column, row) + glm::vec3(0, 0.05f, 0),
                                   glm::quat(1, 0, 0, 0), &pegRoot);
            pegs.allPegs.push_back(Ref<TurretPeg>(peg.GetComponent<TurretPeg>()));
        }
    }
    pegRoot.AddComponent<TurretPegManager>(std::move(pegs));

    for (const LevelTurret& authored : level.turrets) {
        auto upgrade = Upgrades().Find(authored.templateName);
        if (upgrade == nullptr || !upgrade->IsTurret()) {
            LogError(level.file + ": turrets: '" + authored.templateName +
                     "' is not a turret upgrade; the turret is left out");
            continue;
        }
        engine.Instantiate(upgrade->TurretTemplate(),
                           CellCentre(level, authored.cell.x, authored.cell.y));
    }
    auto& roster = engine.CreateObject("Pieces").AddComponent<PieceRoster>();
    for (const LevelPiece& piece : level.pieces) {
        roster.Add(piece.kind, engine.Instantiate(
                                   MakePieceTemplate(piece.kind, piece.options),
                                   CellCentre(level, piece.cell.x, piece.cell.y) +
                                       glm::vec3(0.0f, piece.height, 0.0f),
                                   glm::angleAxis(glm::radians(piece.facing), glm::vec3(0, 1, 0))));
    }
}

}  // namespace cf
