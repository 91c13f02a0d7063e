#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

namespace cf {

class ScriptableTurretUpgrade;

/// The meter captures fill, the upgrade level its thresholds raise, and the offers each
/// threshold earns. One offer is open at a time: a threshold passed meanwhile waits for it.
class UpgradeMeter {
public:
    static constexpr int kMaxOfferAttempts = 50;

    enum class OfferResult { Offered, NothingOffered, CannotOffer };

    /// What the meter's changes do beyond it: each write of the meter or the level is
    /// announced once stored, and a set is offered.
    class Effects {
    public:
        virtual ~Effects() = default;
        virtual void CubeOnChanged(float value) = 0;
        virtual void UpgradeOnChanged(int value) = 0;
        /// Shows a set, keeping the meter's offer open (`SetOfferOpen`) while it is shown.
        virtual OfferResult TryOffer(int setNum) = 0;
    };

    /// Meter threshold of each upgrade level.
    static const std::map<int, int>& Thresholds();
    /// What one captured cube adds to the meter at income level `incomeLevel`.
    static float Gain(int incomeLevel, int value);
    /// Which of `count` sets (at least one) the upgrade level `setNum` offers.
    static std::size_t SetIndex(int setNum, std::size_t count);

    float CubeOn() const { return cubeOn_; }
    void SetCubeOn(float value) { cubeOn_ = value; }
    int UpgradeOn() const { return upgradeOn_; }
    void SetUpgradeOn(int value) { upgradeOn_ = value; }
    bool IsMaxLevel() const;
    /// 1 at the maximum level, else the meter over the current threshold, unclamped.
    float LevelProgress() const;
    /// The meter has reached the current level's threshold.
    bool HasEarnedOffer() const;

    bool OfferOpen() const { return offerOpen_; }
    void SetOfferOpen(bool open) { offerOpen_ = open; }
    /// Takes every threshold the meter has passed, each with up to `kMaxOfferAttempts` sets
    /// tried, until one offer is open. Does nothing while an offer is open or being made.
    void MakeEarnedOffers(Effects& effects);
    /// The open offer is over; true when the next offer, already earned, should be made later
    /// (not from inside the offer that just ended).
    bool CompleteOffer();

    /// The income level, read through `read` only when the upgrade or the store's revision
    /// differ from the last read.
    template <class Read>
    int IncomeLevel(const ScriptableTurretUpgrade* upgrade, std::uint64_t revision, Read&& read) {
        if (upgrade != incomeUpgrade_ || revision != incomeRevision_) {
            incomeLevel_ = read();
            incomeUpgrade_ = upgrade;
            incomeRevision_ = revision;
        }
        return incomeLevel_;
    }

private:
    float Threshold() const;

    float cubeOn_ = 0.0f;
    int upgradeOn_ = 0;
    bool offerOpen_ = false;
    bool makingOffers_ = false;
    const ScriptableTurretUpgrade* incomeUpgrade_ = nullptr;
    std::uint64_t incomeRevision_ = 0;
    int incomeLevel_ = 0;
};

}  // namespace cf
