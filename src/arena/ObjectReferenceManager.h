#pragma once

#include <map>
#include <memory>

#include "arena/GameplayPlayerReference.h"
#include "arena/PlayerReferenceRegistry.h"
#include "core/SceneSingleton.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace cf {

class CubeNumberDetail;
class ScriptableTurretUpgrade;

/// Authored values of a level's reference registry. The assets outlive the scene.
struct ObjectReferenceSettings {
    /// The neutral colour (id −1) of unowned cubes.
    PlayerReferencePtr emptyPlayerReference;
    /// Its level scales what each captured cube adds to the upgrade meter.
    std::shared_ptr<ScriptableTurretUpgrade> incomeUpgrade;
    /// Colour index to colour; must hold 0, the default "PlayerColor".
    std::shared_ptr<const PlayerReferenceRegistry> playerReferences;
    /// Screen material whose hue and saturation follow the human's colour.
    std::shared_ptr<Material> turretUIMaterial;
};

/// The scene's view of the colour assets: the neutral colour, the colours by index and the
/// income upgrade; it keeps the shared screen material in the human's colour.
class ObjectReferenceManager : public Component, public SceneSingleton<ObjectReferenceManager> {
public:
    explicit ObjectReferenceManager(ObjectReferenceSettings settings = {});

    const PlayerReferencePtr& EmptyPlayerReference() const {
        return settings_.emptyPlayerReference;
    }
    void SetEmptyPlayerReference(PlayerReferencePtr reference);
    const std::shared_ptr<ScriptableTurretUpgrade>& IncomeUpgrade() const {
        return settings_.incomeUpgrade;
    }
    void SetIncomeUpgrade(std::shared_ptr<ScriptableTurretUpgrade> upgrade);
    /// Every colour by index; empty when no registry was given.
    const std::map<int, PlayerReferencePtr>& PlayerReferenceDictionary() const;
    /// The colour under `index`, or null.
    PlayerReferencePtr FindPlayerReference(int index) const;
    const std::shared_ptr<Material>& TurretUIMaterial() const { return settings_.turretUIMaterial; }

    /// Puts the hue shift and saturation of the detail's colour on the screen material.
    void DetailChanged(const CubeNumberDetail& detail);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    ObjectReferenceSettings settings_;
};

}  // namespace cf
