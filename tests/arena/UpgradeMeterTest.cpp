// The meter on its own: a recording stand-in takes the announcements and the offers, no engine
// or scene is built.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arena/UpgradeMeter.h"
#include "economy/ScriptableTurretUpgrade.h"

namespace cf::test {
namespace {

// Logs the effects as text in one list, so a test can check their order across the three kinds of
// call.
struct Recorder : UpgradeMeter::Effects {
    UpgradeMeter& meter;
    std::vector<std::string> log;
    /// What each offer does; by default it opens and stays open.
    std::function<UpgradeMeter::OfferResult(int)> offer = [this](int) {
        meter.SetOfferOpen(true);
        return UpgradeMeter::OfferResult::Offered;
    };

    explicit Recorder(UpgradeMeter& m) : meter(m) {}
    // std::to_string prints a float with six decimals, hence "meter 260.000000" in the expected
    // logs.
    void CubeOnChanged(float value) override { log.push_back("meter " + std::to_string(value)); }
    void UpgradeOnChanged(int value) override { log.push_back("level " + std::to_string(value)); }
    // Logs before the offer runs, so anything the offer triggers appears after it.
    UpgradeMeter::OfferResult TryOffer(int setNum) override {
        log.push_back("offer " + std::to_string(setNum));
        return offer(setNum);
    }
};

TEST(UpgradeMeterTest, OneOfferOpenAtATimeAndTheNextWaitsForItsEnd) {
    UpgradeMeter meter;
    Recorder effects(meter);
    meter.SetCubeOn(360.0f);  // past the first two thresholds, 100 and 250
    meter.MakeEarnedOffers(effects);
    // The threshold is paid first (360 - 100 = 260), then the set is offered, and the level rises
    // last. Set 0 belongs to level 0, before the rise.
    EXPECT_EQ(effects.log, (std::vector<std::string>{"meter 260.000000", "offer 0", "level 1"}));
    meter.MakeEarnedOffers(effects);
    EXPECT_EQ(effects.log.size(), 3u) << "nothing more while the offer is open";

    EXPECT_TRUE(meter.CompleteOffer()) << "the next threshold is already passed";
    EXPECT_FALSE(meter.CompleteOffer()) << "no offer is open any more";
    effects.log.clear();
    meter.MakeEarnedOffers(effects);
    EXPECT_EQ(effects.log, (std::vector<std::string>{"meter 10.000000", "offer 1", "level 2"}));
    EXPECT_FALSE(meter.CompleteOffer()) << "10 is short of the next threshold";
}

// The offer ends while TryOffer is still running. CompleteOffer must then return false, or the
// caller would start a second round beside the loop already at work.
TEST(UpgradeMeterTest, OffersEndedWhileShownAreRetriedUpToTheLimitInOneStep) {
    UpgradeMeter meter;
    Recorder effects(meter);
    std::vector<bool> completions;
    effects.offer = [&](int) {
        meter.SetOfferOpen(true);
        completions.push_back(meter.CompleteOffer());
        return UpgradeMeter::OfferResult::NothingOffered;
    };
    meter.SetCubeOn(350.0f);
    meter.MakeEarnedOffers(effects);
    EXPECT_EQ(completions, std::vector<bool>(UpgradeMeter::kMaxOfferAttempts, false))
        << "the running loop goes on by itself";
    EXPECT_EQ(meter.UpgradeOn(), UpgradeMeter::kMaxOfferAttempts);
    // 350 - 100 = 250 would reach the next threshold, but the level is at its maximum, so nothing
    // more is taken.
    EXPECT_EQ(meter.CubeOn(), 250.0f) << "every attempt of one threshold is one step";
    EXPECT_TRUE(meter.IsMaxLevel());
    EXPECT_EQ(meter.LevelProgress(), 1.0f);
}

TEST(UpgradeMeterTest, ArithmeticOfGainsSetsAndProgress) {
    // A gain is the cube change times 1 + 0.2 per income level; a lost cube at income 5 costs 2.
    EXPECT_FLOAT_EQ(UpgradeMeter::Gain(0, 1), 1.0f);
    EXPECT_FLOAT_EQ(UpgradeMeter::Gain(1, 1), 1.2f);
    EXPECT_FLOAT_EQ(UpgradeMeter::Gain(5, -1), -2.0f);
    // Set numbers wrap around the three sets in both directions: 4 gives 1, and -1 gives 2, where
    // the plain % of C++ would give -1.
    const int setNums[][2] = {{0, 0}, {3, 0}, {4, 1}, {-1, 2}};
    for (const auto& [setNum, index] : setNums) {
        EXPECT_EQ(UpgradeMeter::SetIndex(setNum, 3), static_cast<std::size_t>(index)) << setNum;
    }
    UpgradeMeter meter;
    meter.SetUpgradeOn(1);
    meter.SetCubeOn(-25.0f);
    // Level 1 has the threshold 250, so -25 gives -0.1.
    EXPECT_FLOAT_EQ(meter.LevelProgress(), -0.1f) << "unclamped";
    meter.SetUpgradeOn(11);
    EXPECT_TRUE(meter.IsMaxLevel());
}

// The level is kept until the upgrade or the number passed beside it changes. The reader returns
// its own call count, so a repeated 1 proves that the second call did not read.
TEST(UpgradeMeterTest, IncomeIsReadAgainOnlyAfterAChange) {
    UpgradeMeter meter;
    const ScriptableTurretUpgrade income;
    const ScriptableTurretUpgrade other;
    int reads = 0;
    const auto read = [&] { return ++reads; };
    EXPECT_EQ(meter.IncomeLevel(&income, 0, read), 1);
    EXPECT_EQ(meter.IncomeLevel(&income, 0, read), 1);
    EXPECT_EQ(meter.IncomeLevel(&income, 1, read), 2) << "the store was written";
    EXPECT_EQ(meter.IncomeLevel(&other, 1, read), 3) << "another income upgrade";
}

}  // namespace
}  // namespace cf::test
