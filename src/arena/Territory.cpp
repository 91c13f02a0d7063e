/*
 * Keeps running cube counts per colour. `MakeDetail` creates a count and files its address, and
 * `Add` reaches it through `GetNumberDetail`. The unowned count is found only once
 * `SetEmptyDetail` has named it, since neutral references bypass the list. `CountHeld` ignores
 * these totals and recounts from the cubes.
 */
#include "arena/Territory.h"

#include <algorithm>
#include <utility>

#include "arena/GameplayCube.h"

namespace cf {

int Territory::CountHeld(const PlayerReferencePtr& reference,
                         const std::vector<GameplayCube*>& cubes) {
    const bool neutral = IsNeutral(reference);
    int count = 0;
    for (const GameplayCube* cube : cubes) {
        const PlayerReferencePtr& owner = cube->GameplayPlayerReference();
        // `neutral` is tested first because `reference` may be null in that case and must not be
        // dereferenced.
        if (neutral ? !owner : (owner && owner->Id() == reference->Id())) {
            ++count;
        }
    }
    return count;
}

bool Territory::ReachesVictory(const CubeNumberDetail& detail, std::size_t cubeCount) {
    // The bar is not rounded: for 10 cubes it is about 9.5, so 9 fall short and 10 win.
    return static_cast<float>(cubeCount) * kVictoryShare <=
           static_cast<float>(detail.CurrentNumber());
}

CubeNumberDetail& Territory::MakeDetail(PlayerReferencePtr reference, bool listed, int count) {
    // Each count is its own heap object, so growing the vector moves only the owning pointers, not
    // the counts.
    ownedDetails_.push_back(std::make_unique<CubeNumberDetail>(std::move(reference)));
    CubeNumberDetail& detail = *ownedDetails_.back();
    if (listed) {
        allNumberDetails_.push_back(&detail);
    }
    detail.SetCurrentNumber(count);
    return detail;
}

CubeNumberDetail* Territory::GetNumberDetail(const PlayerReferencePtr& reference) const {
    if (IsNeutral(reference)) {
        return emptyDetail_;
    }
    for (CubeNumberDetail* detail : allNumberDetails_) {
        // Matches the asset itself, whereas `CountHeld` matches ids.
        if (detail->GameplayPlayerReference() == reference) {
            return detail;
        }
    }
    return nullptr;
}

CubeNumberDetail* Territory::Add(const PlayerReferencePtr& reference, int number) {
    CubeNumberDetail* detail = GetNumberDetail(reference);
    if (detail != nullptr) {
        detail->SetCurrentNumber(detail->CurrentNumber() + number);
    }
    return detail;
}

void Territory::Show(CubeNumberDetail& detail) {
    if (std::find(shownDetails_.begin(), shownDetails_.end(), &detail) == shownDetails_.end()) {
        shownDetails_.push_back(&detail);
    }
}

void Territory::Hide(CubeNumberDetail& detail) {
    std::erase(shownDetails_, &detail);
}

}  // namespace cf
