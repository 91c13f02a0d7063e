/*
 * Holds one colour's cube count, storing each write before raising the event so handlers read the
 * new value.
 */
#include "arena/CubeNumberDetail.h"

#include <utility>

namespace cf {

CubeNumberDetail::CubeNumberDetail(PlayerReferencePtr reference)
    : reference_(std::move(reference)) {}

void CubeNumberDetail::SetCurrentNumber(int value) {
    currentNumber_ = value;
    OnNumberChanged.Raise(*this);
}

}  // namespace cf
