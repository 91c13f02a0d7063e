#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "core/SceneSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class ScriptableTurretUpgrade;
class TurretPeg;

/// Authored pegs of a level's `TurretPegManager`, in the arena's peg order.
struct TurretPegManagerSettings {
    std::vector<Ref<TurretPeg>> allPegs;
};

/// Queues the turrets of taken turret upgrades, lights up the free pegs while one waits, and
/// places the front turret on the free peg the human touches.
class TurretPegManager : public Component, public SceneSingleton<TurretPegManager> {
public:
    explicit TurretPegManager(TurretPegManagerSettings settings = {});
    ~TurretPegManager() override;

    /// More free pegs than queued turrets.
    bool HasPegAvailable() const;
    /// Queues one turret of the upgrade when a peg is left for it and the level is not won,
    /// else drops it silently.
    /// The upgrade assets outlive the scene, so the queue holds them by address.
    void TryAddTurretUpgrade(const ScriptableTurretUpgrade& scriptableTurretUpgrade);
    /// Stands the upgrade's turret on the first free peg at once, past the queue (a bought
    /// boost's); no free peg: nothing happens.
    void PlaceOnFirstFreePeg(const ScriptableTurretUpgrade& upgrade);
    /// Free pegs show the front turret's picture while one waits, and go dark otherwise.
    void Refresh();
    /// Handler of every peg's `OnTurretChanged`: the peg is no longer free.
    void OnPegChanged(TurretPeg& peg);
    /// The win's forgetting: drops the turrets still waiting for a peg, darkens the free pegs
    /// and forgets the saved turret of every peg.
    void ClearAllSavedTurrets();

    /// The free pegs.
    const std::vector<Ref<TurretPeg>>& AllPegs() const { return allPegs_; }
    /// Every peg of the arena.
    const std::vector<Ref<TurretPeg>>& AllPegsUnchanging() const { return allPegsUnchanging_; }
    std::size_t QueuedTurrets() const { return upgradeQueue_.size(); }
    /// The turret placed by the next touch; nullptr when none waits.
    const ScriptableTurretUpgrade* FrontUpgrade() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void PlaceAtPointer();

    std::vector<Ref<TurretPeg>> allPegs_;
    std::vector<Ref<TurretPeg>> allPegsUnchanging_;
    std::deque<const ScriptableTurretUpgrade*> upgradeQueue_;
};

}  // namespace cf
