#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class Animator;
class CubeNumberDetail;
class GameObject;
class GraphicsController;
class Image;
class ScriptableTurretUpgrade;
class TurretController;

/// Authored values of one peg.
struct TurretPegSettings {
    /// Settings-store key of the peg's turret: "Peg_" and the peg's index in its arena.
    std::string SaveTag;
};

/// Parts of the peg's own tree, wired by its template.
struct TurretPegParts {
    /// Parent of the created turret; the peg's own object when unset.
    Ref<GameObject> spawnTransform;
    /// Shows the picture of the waiting turret.
    Ref<Image> displayImage;
    /// Its bool "Active" is true while the peg can be chosen.
    Ref<Animator> anim;
    /// Recoloured with the human's colours.
    Ref<GraphicsController> graphicsController;
    /// The visible body, shrunk away once a turret stands on the peg.
    Ref<GameObject> pegTransform;
    /// Shown exactly while the peg can be chosen; optional.
    Ref<GameObject> highlight;
};

/// A mounting point for a turret the human places. It remembers its turret under its key,
/// so the turret comes back when the level is loaded again before it is won.
class TurretPeg : public Component {
public:
    /// Layer that placement touches are cast against.
    static constexpr int kPegLayer = 6;
    static constexpr float kShrinkSeconds = 1.0f;

    explicit TurretPeg(TurretPegSettings settings = {}, TurretPegParts parts = {});
    ~TurretPeg() override;

    /// Raised after a turret was placed on this peg.
    Event<TurretPeg&> OnTurretChanged;

    /// The turret standing on the peg; nullptr while it is free.
    TurretController* AssociatedTurret() const;
    const std::string& SaveTag() const { return settings_.SaveTag; }
    const TurretPegParts& Parts() const { return parts_; }

    /// Places the upgrade's turret on the peg and remembers it.
    void ActivateThis(const ScriptableTurretUpgrade& turretObject);
    /// Shows `displaySprite` when `status` is set; "Active" follows `status` either way.
    void SetSelectableState(bool status, std::string_view displaySprite);
    /// Handler of the arena's player-detail notification.
    void DetailChanged(CubeNumberDetail& playerDetail);
    /// Forgets the remembered turret.
    void ClearSavedTurret();

protected:
    void OnStart() override;

private:
    void RestoreSavedTurret();

    TurretPegSettings settings_;
    TurretPegParts parts_;
    Ref<TurretController> associatedTurret_;
    /// The record rebuilt from the stored text; kept while its turret stands.
    std::shared_ptr<ScriptableTurretUpgrade> restoredUpgrade_;
};

}  // namespace cf
