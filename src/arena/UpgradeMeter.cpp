/*
 * Turns a filling meter into offers. `MakeEarnedOffers` pays a threshold off the meter, then tries
 * sets and raises the level with each try; an offer marked open ends the loop. `CompleteOffer`
 * clears that mark and tells the caller whether to run `MakeEarnedOffers` again.
 */
#include "arena/UpgradeMeter.h"

namespace cf {

const std::map<int, int>& UpgradeMeter::Thresholds() {
    static const std::map<int, int> thresholds = {{0, 100}, {1, 250}, {2, 350}, {3, 350},
                                                  {4, 350}, {5, 350}, {6, 350}, {7, 350},
                                                  {8, 350}, {9, 350}, {10, 350}};
    return thresholds;
}

float UpgradeMeter::Gain(int incomeLevel, int value) {
    // Level 0 adds `value` itself; level 5 doubles it, as 5 / 5 + 1 = 2.
    return (static_cast<float>(incomeLevel) / 5.0f + 1.0f) * static_cast<float>(value);
}

std::size_t UpgradeMeter::SetIndex(int setNum, std::size_t count) {
    const int n = static_cast<int>(count);
    // The second `% n` brings negatives into range: with 3 sets, −1 becomes −1 + 3 = 2.
    return static_cast<std::size_t>(((setNum % n) + n) % n);
}

bool UpgradeMeter::IsMaxLevel() const {
    return upgradeOn_ >= static_cast<int>(Thresholds().size());
}

float UpgradeMeter::Threshold() const {
    // Check `IsMaxLevel` before calling: `at` throws for a level outside the table.
    return static_cast<float>(Thresholds().at(upgradeOn_));
}

float UpgradeMeter::LevelProgress() const {
    return IsMaxLevel() ? 1.0f : cubeOn_ / Threshold();
}

bool UpgradeMeter::HasEarnedOffer() const {
    return !IsMaxLevel() && cubeOn_ >= Threshold();
}

void UpgradeMeter::MakeEarnedOffers(Effects& effects) {
    if (offerOpen_ || makingOffers_) {
        return;
    }
    // Effects may call back into the meter; this flag keeps a nested call from paying another
    // threshold mid-loop.
    makingOffers_ = true;
    while (!offerOpen_ && HasEarnedOffer()) {
        cubeOn_ -= Threshold();
        effects.CubeOnChanged(cubeOn_);
        for (int attempt = 0; attempt < kMaxOfferAttempts; ++attempt) {
            const OfferResult result = effects.TryOffer(upgradeOn_);
            // The level rises whatever the result, so a set with nothing to offer is passed over
            // at no further meter cost.
            ++upgradeOn_;
            effects.UpgradeOnChanged(upgradeOn_);
            if (result != OfferResult::NothingOffered) {
                break;
            }
        }
    }
    makingOffers_ = false;
}

bool UpgradeMeter::CompleteOffer() {
    if (!offerOpen_) {
        return false;
    }
    offerOpen_ = false;
    // Completed while being offered: the running loop goes on by itself.
    return !makingOffers_ && HasEarnedOffer();
}

}  // namespace cf
