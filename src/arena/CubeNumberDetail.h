#pragma once

#include "arena/GameplayPlayerReference.h"
#include "platform/core/Event.h"

namespace cf {

/// Live count of the cubes one colour holds (the neutral colour: the unowned cubes).
class CubeNumberDetail {
public:
    explicit CubeNumberDetail(PlayerReferencePtr reference);
    CubeNumberDetail(const CubeNumberDetail&) = delete;
    CubeNumberDetail& operator=(const CubeNumberDetail&) = delete;

    /// Raised after every write of the count, even an unchanged one.
    Event<CubeNumberDetail&> OnNumberChanged;

    const PlayerReferencePtr& GameplayPlayerReference() const { return reference_; }
    int CurrentNumber() const { return currentNumber_; }
    void SetCurrentNumber(int value);

private:
    PlayerReferencePtr reference_;
    int currentNumber_ = 0;
};

}  // namespace cf
