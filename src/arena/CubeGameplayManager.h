#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "arena/CaptureSource.h"
#include "arena/CubeGrid.h"
#include "arena/CubeNumberDetail.h"
#include "arena/GameplayPlayerReference.h"
#include "arena/Territory.h"
#include "arena/UpgradeMeter.h"
#include "arena/UpgradeSet.h"
#include "core/SceneSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class ArenaTurret;
class GameplayCube;

/// Authored values of one level's arena.
struct ArenaSettings {
    /// Edge of a grid cell along x and z; greater than 0.
    float gridSizeXZ = 0.63f;
    /// Offered in order at the meter thresholds, from the start again when exhausted.
    std::vector<UpgradeSet> allUpgradeSets;
};

/// The arena of a level in its scene: it gathers the `GameplayCube`s below it when created and
/// ties the grid, the territory and the upgrade meter to the game (settings, pauses, screens,
/// sounds, turrets), and paints discs of cubes. What each of those knows and decides is theirs.
class CubeGameplayManager : public Component,
                            public SceneSingleton<CubeGameplayManager>,
                            private UpgradeMeter::Effects {
public:
    /// Shows an upgrade offer and calls `onCompleted` once it is over; false when nothing
    /// could be offered (then `onCompleted` has already run).
    using UpgradeOfferPresenter =
        std::function<bool(const UpgradeSet& set, std::function<void()> onCompleted)>;

    explicit CubeGameplayManager(ArenaSettings settings = {});
    ~CubeGameplayManager() override;

    // Grid.
    float GridSizeXZ() const { return grid_.CellSize(); }
    /// Footprint (width plus depth) at or below which a lone cube joins a neighbouring cell.
    float MinVolumeAllowed() const { return grid_.MinVolumeAllowed(); }
    float MinX() const { return grid_.MinX(); }
    float MinZ() const { return grid_.MinZ(); }
    float MaxX() const { return grid_.MaxX(); }
    float MaxZ() const { return grid_.MaxZ(); }
    void SetMinX(float v) { grid_.SetMinX(v); }
    void SetMinZ(float v) { grid_.SetMinZ(v); }
    void SetMaxX(float v) { grid_.SetMaxX(v); }
    void SetMaxZ(float v) { grid_.SetMaxZ(v); }
    int GridWidth() const { return grid_.Width(); }
    int GridHeight() const { return grid_.Height(); }
    float CubeY() const { return grid_.CubeY(); }
    const std::vector<GameplayCube*>& AllCubes() const { return grid_.AllCubes(); }
    /// The cubes filed under a cell, in filing order; empty outside the grid.
    std::span<GameplayCube* const> CubesInCell(int x, int y) const {
        return grid_.CubesInCell(x, y);
    }

    void GenerateGrid();
    /// Writes the cell of `position` in every case; true when it lies inside the grid.
    bool TryGetGridPosition(glm::vec3 position, int& x, int& y) const {
        return grid_.TryGetGridPosition(position, x, y);
    }
    bool IsPositionInGrid(int x, int y) const { return grid_.IsPositionInGrid(x, y); }
    glm::vec3 GetWorldPositionFromGrid(int x, int y) const {
        return grid_.GetWorldPositionFromGrid(x, y);
    }
    /// The cubes of the four side cells reached by `extraRadiCheck`, then those of the centre
    /// cell; false (and an empty list) when the centre lies outside the grid.
    bool TryGetCubesAtPosition(glm::vec3 position, float extraRadiCheck,
                               std::vector<GameplayCube*>& cubes) const {
        return grid_.TryGetCubesAtPosition(position, extraRadiCheck, cubes);
    }
    /// The cubes whose horizontal distance from `position` is at most `maxDistance`.
    std::vector<GameplayCube*> GetCubesOfDistance(glm::vec3 position, float maxDistance) const;
    /// The same into `out` (cleared first), for callers that query every physics step.
    void GetCubesOfDistance(glm::vec3 position, float maxDistance,
                            std::vector<GameplayCube*>& out) const {
        grid_.GetCubesOfDistance(position, maxDistance, out);
    }
    void ActivateCubes();
    /// The grid keeps each cube's owner for the shots' queries; a cube calls this whenever
    /// its owner changes.
    void CubeOwnerChanged(const GameplayCube& cube);
    const CubeGrid& Grid() const { return grid_; }

    // Territory.
    Event<CubeNumberDetail&> OnPlayerDetailChanged;
    /// Subscribes `handler` to the player's detail, then calls it with the current one if any.
    Subscription FollowPlayerDetail(std::function<void(CubeNumberDetail&)> handler);
    CubeNumberDetail& MakeCubeNumberDetail(PlayerReferencePtr reference, bool doAddNumberDetail);
    /// Switches the human to the colour registered under `color`.
    void SetColor(int color);
    /// The detail counting `reference`; the unowned one for none or the neutral colour.
    CubeNumberDetail* GetNumberDetail(const PlayerReferencePtr& reference) const {
        return territory_.GetNumberDetail(reference);
    }
    void IncrementCubeNumber(const PlayerReferencePtr& reference, int number);
    CubeNumberDetail* PlayerDetail() const { return territory_.PlayerDetail(); }
    void SetPlayerDetail(CubeNumberDetail* detail);
    CubeNumberDetail* EmptyDetail() const { return territory_.EmptyDetail(); }
    const std::vector<CubeNumberDetail*>& AllNumberDetails() const {
        return territory_.AllNumberDetails();
    }
    /// Where a detail's bar is shown (true) or taken away (false); wired in content to the HUD.
    static std::function<void(CubeNumberDetail&, bool shown)>& HudDisplay();
    /// The details whose bars the in-level HUD shows, in the order they were added.
    const std::vector<CubeNumberDetail*>& ShownDetails() const { return territory_.ShownDetails(); }
    bool HasSomeoneWon() const { return territory_.HasSomeoneWon(); }
    /// Adds one cube taken from the unowned colour to the tally of `source`.
    void CountCapture(CaptureSource source) { territory_.CountCapture(source); }
    /// Cubes taken from the unowned colour by `source` since the arena was made.
    int CapturesBy(CaptureSource source) const { return territory_.CapturesBy(source); }
    void SetHasSomeoneWon(bool won) { territory_.SetHasSomeoneWon(won); }

    // Upgrade meter.
    static constexpr float kVictoryShare = Territory::kVictoryShare;
    static constexpr int kMaxOfferAttempts = UpgradeMeter::kMaxOfferAttempts;
    /// Meter threshold of each upgrade level.
    static const std::map<int, int>& UpgradeLevelCubeNumber() { return UpgradeMeter::Thresholds(); }
    /// The meter, rounded half to even, after every write of `CurrentCubeOn`.
    Event<int> OnCubeNumberChanged;
    /// The upgrade level after every write of `CurrentUpgradeOn`.
    Event<int> OnCubeUpgradeOnChanged;
    const std::vector<UpgradeSet>& AllUpgradeSets() const { return settings_.allUpgradeSets; }
    void IncrementCurrentCubeValue(int value);
    /// Pauses and offers set `setNum` (modulo the number of sets); whether anything was offered.
    bool ActivateUpgradeSet(int setNum);
    void OnUpgradeCompleted();
    void ClearAllSavedUpgrades();
    float CurrentCubeOn() const { return meter_.CubeOn(); }
    void SetCurrentCubeOn(float value);
    int CurrentUpgradeOn() const { return meter_.UpgradeOn(); }
    void SetCurrentUpgradeOn(int value);
    bool IsMaxLevel() const { return meter_.IsMaxLevel(); }
    float LevelProgress() const { return meter_.LevelProgress(); }
    /// Replaces the unlock screen as the place offers are shown.
    void SetUpgradeOfferPresenter(UpgradeOfferPresenter presenter);

    // Area effects.
    /// Captures every cube within `size` of the centre in a ripple, for `source`; the longest
    /// delay.
    float ExplodeGround(glm::vec3 position, float size, bool jumpExtras,
                        bool snapToNearestCubeFirst, CaptureSource source = CaptureSource::Piece);
    /// Hops every cube within `size` in a ripple without capturing; the longest delay.
    float JumpActivate(glm::vec3 position, float size);

    // Turrets.
    /// Each turret registers itself at its first frame; the win stops them all.
    void AddTurret(ArenaTurret& turret);
    /// The registered turrets still alive, in registration order.
    std::vector<ArenaTurret*> AllTurrets() const;
    /// The registered turrets whose colour has this `Id`.
    std::vector<ArenaTurret*> GetAllTurretsOfIndex(int index) const;

    /// A destroyed cube leaves the grid and the cube list.
    void ForgetCube(GameplayCube& cube);
    /// Captures `cube`, one of this arena's own, for the human at the next routine pass, where
    /// a zero-second wait of its own would have ended. Start cubes queued back to back share
    /// one routine. False when the cube cannot join: it then waits on its own.
    bool QueueStartCapture(GameplayCube& cube);

protected:
    void OnCreate() override;

private:
    void ShowOnHud(CubeNumberDetail& detail);
    void HideFromHud(CubeNumberDetail& detail);
    void Win();
    // What the meter's changes do in the game.
    void CubeOnChanged(float value) override;
    void UpgradeOnChanged(int value) override;
    UpgradeMeter::OfferResult TryOffer(int setNum) override;
    /// The income upgrade's level, as stored.
    int IncomeLevel();
    Routine MakeEarnedOffersNextFrame();
    struct StartCaptures;
    Routine CaptureStartCubes(std::shared_ptr<StartCaptures> batch);

    ArenaSettings settings_;
    CubeGrid grid_;

    Territory territory_;
    std::vector<Ref<ArenaTurret>> allTurrets_;
    UpgradeMeter meter_;
    UpgradeOfferPresenter presenter_;
    /// The start captures that a cube starting now may still join.
    std::shared_ptr<StartCaptures> openStartCaptures_;
};

}  // namespace cf
