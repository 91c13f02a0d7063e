#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "arena/CaptureSource.h"
#include "arena/CubeNumberDetail.h"
#include "arena/GameplayPlayerReference.h"

namespace cf {

class GameplayCube;

/// Who holds the arena's cubes: a count for each colour that took part in the level, one for
/// the unowned cubes, which count is the human's, which counts are on show, and who took how
/// many unowned cubes. Counts live as long as the territory, so pointers to them stay valid.
class Territory {
public:
    /// The share of all cubes the human's colour must hold to win.
    static constexpr float kVictoryShare = 0.95f;

    /// None and the neutral colour both stand for unowned cubes.
    static bool IsNeutral(const PlayerReferencePtr& reference) {
        return !reference || reference->IsEmpty();
    }
    /// The cubes `reference` holds, by colour id; for the neutral colour, those nobody holds.
    static int CountHeld(const PlayerReferencePtr& reference,
                         const std::vector<GameplayCube*>& cubes);
    /// Whether `detail` holds enough of `cubeCount` cubes to win.
    static bool ReachesVictory(const CubeNumberDetail& detail, std::size_t cubeCount);

    /// A new count for `reference` starting at `count`; `listed` puts it among the colours'
    /// counts, where `GetNumberDetail` finds it.
    CubeNumberDetail& MakeDetail(PlayerReferencePtr reference, bool listed, int count);
    /// The count of `reference`: the unowned one for the neutral colour, else the listed one
    /// for that very colour (none when it has none).
    CubeNumberDetail* GetNumberDetail(const PlayerReferencePtr& reference) const;
    /// Adds `number` to the count of `reference`; the count changed, or none.
    CubeNumberDetail* Add(const PlayerReferencePtr& reference, int number);

    CubeNumberDetail* PlayerDetail() const { return playerDetail_; }
    void SetPlayerDetail(CubeNumberDetail* detail) { playerDetail_ = detail; }
    CubeNumberDetail* EmptyDetail() const { return emptyDetail_; }
    void SetEmptyDetail(CubeNumberDetail* detail) { emptyDetail_ = detail; }
    const std::vector<CubeNumberDetail*>& AllNumberDetails() const { return allNumberDetails_; }

    /// The counts on show, in the order they were first shown; showing one twice keeps its
    /// place.
    const std::vector<CubeNumberDetail*>& ShownDetails() const { return shownDetails_; }
    void Show(CubeNumberDetail& detail);
    void Hide(CubeNumberDetail& detail);

    bool HasSomeoneWon() const { return hasSomeoneWon_; }
    void SetHasSomeoneWon(bool won) { hasSomeoneWon_ = won; }
    /// Adds one cube taken from the unowned colour to the tally of `source`.
    void CountCapture(CaptureSource source) { ++captures_[static_cast<int>(source)]; }
    /// Cubes taken from the unowned colour by `source`.
    int CapturesBy(CaptureSource source) const { return captures_[static_cast<int>(source)]; }

private:
    std::vector<std::unique_ptr<CubeNumberDetail>> ownedDetails_;
    std::vector<CubeNumberDetail*> allNumberDetails_;
    std::vector<CubeNumberDetail*> shownDetails_;
    CubeNumberDetail* emptyDetail_ = nullptr;
    CubeNumberDetail* playerDetail_ = nullptr;
    bool hasSomeoneWon_ = false;
    std::array<int, kCaptureSourceCount> captures_{};
};

}  // namespace cf
