#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "support/TestLevel.h"

namespace cf::test {
namespace {

std::shared_ptr<ScriptableTurretUpgrade> LevelUpgrade(const std::string& key, int maxLevel = 10) {
    return MakeUpgrade(key, false, maxLevel);
}

std::shared_ptr<ScriptableTurretUpgrade> TurretUpgrade(const std::string& key) {
    return MakeUpgrade(key, true);
}

// Unused slots stay null, which the set has to accept in any position.
UpgradeSet Slots(std::shared_ptr<ScriptableTurretUpgrade> a,
                 std::shared_ptr<ScriptableTurretUpgrade> b = nullptr,
                 std::shared_ptr<ScriptableTurretUpgrade> c = nullptr) {
    UpgradeSet set;
    set.Upgrade1 = std::move(a);
    set.Upgrade2 = std::move(b);
    set.Upgrade3 = std::move(c);
    return set;
}

/// Stands in for the unlock screen: records each offer and answers as told.
struct FakeUnlockScreen {
    // Holds addresses, not copies, so a test can check that an offer is the very set stored in
    // AllUpgradeSets().
    std::vector<const UpgradeSet*> offers;
    // The callback that ends the open offer; empty while none is open.
    std::function<void()> pending;
    std::function<bool(const UpgradeSet&)> accept = [](const UpgradeSet&) { return true; };

    // The presenter keeps a pointer to this object, so the screen must stay in place while the
    // arena can make offers. A refused set ends its offer by calling done before returning false;
    // an accepted one returns true and leaves done for Choose().
    void Attach(CubeGameplayManager& arena) {
        arena.SetUpgradeOfferPresenter([this](const UpgradeSet& set, std::function<void()> done) {
            offers.push_back(&set);
            if (!accept(set)) {
                done();
                return false;
            }
            pending = std::move(done);
            return true;
        });
    }
    // Empties pending before the call, so a callback stored during the call would not be wiped
    // afterwards. An offer must be open: calling an empty std::function throws.
    void Choose() { std::exchange(pending, nullptr)(); }
};

// Shared level for the meter tests. The presenter is attached before play starts, so no capture
// can reach a threshold without the screen in place.
class MeterTest : public LevelTest {
protected:
    // A long row of cubes whose victory lies far beyond the captures these tests make.
    void BuildMeterArena(std::vector<UpgradeSet> sets, int cubes = 2000) {
        ArenaSettings settings;
        settings.allUpgradeSets = std::move(sets);
        BuildLattice(cubes, 1, std::move(settings));
        screen.Attach(*arena);
        StartPlaying();
    }
    // Captures cubes from up to, but not including, from + count. Tests continue where the last
    // range ended, because taking an owned cube again subtracts before it adds and earns nothing.
    void Capture(int from, int count) {
        for (int i = from; i < from + count; ++i) {
            CubeAt(i)->ColorizeThis(false);
        }
    }

    FakeUnlockScreen screen;
    std::shared_ptr<ScriptableTurretUpgrade> speed = LevelUpgrade("Speed");
    std::shared_ptr<ScriptableTurretUpgrade> charge = LevelUpgrade("Charge");
    std::shared_ptr<ScriptableTurretUpgrade> turret = TurretUpgrade("Turret");
};

// At income 0 a cube is worth 1, and the thresholds are 100, 250, 350 and 350 again, so the offers
// come at 100, 350, 700 and 1050 captures. Stopping one cube short shows that a threshold counts
// when it is reached exactly.
TEST_F(MeterTest, ThresholdsAtIncomeZeroPauseOfferAndEmptyTheMeter) {
    BuildMeterArena({Slots(speed), Slots(charge), Slots(turret)});
    Capture(0, 99);
    EXPECT_TRUE(screen.offers.empty());
    Capture(99, 1);
    ASSERT_EQ(screen.offers.size(), 1u);
    EXPECT_EQ(screen.offers[0], &arena->AllUpgradeSets()[0]);
    EXPECT_EQ(arena->CurrentCubeOn(), 0.0f);
    EXPECT_EQ(arena->CurrentUpgradeOn(), 1);
    EXPECT_EQ(engine.Settings().GetInt("UpgradeOn", -1), 1);
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
    screen.Choose();
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);

    Capture(100, 249);
    EXPECT_EQ(screen.offers.size(), 1u);
    Capture(349, 1);
    EXPECT_EQ(screen.offers.size(), 2u);
    screen.Choose();
    Capture(350, 350);
    EXPECT_EQ(screen.offers.size(), 3u);
    screen.Choose();
    Capture(700, 350);
    ASSERT_EQ(screen.offers.size(), 4u);
    EXPECT_EQ(screen.offers[3], &arena->AllUpgradeSets()[0]) << "sets are reused in order";
}

// Income 1 makes a cube worth 1.2: 83 cubes give 99.6, and the 84th gives 100.8. The 0.8 left over
// counts toward the next threshold of 250. The tolerance allows for the error of adding 1.2 many
// times in floats.
TEST_F(MeterTest, IncomeRaisesTheValuePerCubeAndTheRemainderCarriesOver) {
    engine.Settings().SetInt("Income", 1);
    BuildMeterArena({Slots(speed)});
    Capture(0, 83);
    EXPECT_TRUE(screen.offers.empty());
    Capture(83, 1);
    ASSERT_EQ(screen.offers.size(), 1u);
    EXPECT_NEAR(arena->CurrentCubeOn(), 0.8f, 1e-3f);
    EXPECT_NEAR(arena->LevelProgress(), 0.8f / 250.0f, 1e-5f);
}

TEST_F(MeterTest, AnIncrementOverTwoThresholdsOffersThemOneAfterTheOther) {
    engine.Settings().SetInt("Income", 2000);  // 401 per cube: past 100 and then 250
    BuildMeterArena({Slots(speed), Slots(charge)});
    Capture(0, 1);
    ASSERT_EQ(screen.offers.size(), 1u);
    EXPECT_EQ(arena->CurrentUpgradeOn(), 1);
    // 401 - 100 = 301 is already past the second threshold, but it stays in the meter while the
    // first offer is open.
    EXPECT_EQ(arena->CurrentCubeOn(), 301.0f);

    screen.Choose();
    EXPECT_EQ(screen.offers.size(), 1u) << "the next offer waits for the screen to close";
    // The second offer comes with the next step, not inside the callback that closed the first. It
    // leaves 301 - 250 = 51, short of the next threshold, so the later step offers nothing.
    Step();
    ASSERT_EQ(screen.offers.size(), 2u);
    EXPECT_EQ(screen.offers[1], &arena->AllUpgradeSets()[1]);
    EXPECT_EQ(arena->CurrentCubeOn(), 51.0f);
    EXPECT_EQ(arena->CurrentUpgradeOn(), 2);
    EXPECT_TRUE(game->IsPaused());
    screen.Choose();
    Step();
    EXPECT_EQ(screen.offers.size(), 2u);
    EXPECT_FALSE(game->IsPaused());
}

// The first two sets are refused, and each refusal still raises the level. One threshold therefore
// moves the level from 0 to 3. The pauses of the refused offers must be released, or the single
// Choose() could not resume the game.
TEST_F(MeterTest, EmptyOffersMoveOnToTheNextSetWithinOneCapture) {
    BuildMeterArena({Slots(speed), Slots(charge), Slots(turret)});
    screen.accept = [&](const UpgradeSet& set) { return set.Upgrade1 == turret; };
    Capture(0, 100);
    ASSERT_EQ(screen.offers.size(), 3u);
    EXPECT_EQ(screen.offers[2], &arena->AllUpgradeSets()[2]);
    EXPECT_EQ(arena->CurrentUpgradeOn(), 3);
    EXPECT_TRUE(game->IsPaused()) << "only the open offer holds the pause";
    screen.Choose();
    EXPECT_FALSE(game->IsPaused());
}

// With every set refused, the attempts have to end somewhere. Level 50 counts as the maximum, so
// progress reads 1 and later captures fill the meter without taking anything off: 500 more cubes
// leave 500.
TEST_F(MeterTest, AtMostFiftyAttemptsThenMaxLevel) {
    BuildMeterArena({Slots(speed), Slots(charge)});
    screen.accept = [](const UpgradeSet&) { return false; };
    Capture(0, 100);
    EXPECT_EQ(screen.offers.size(), 50u);
    EXPECT_EQ(arena->CurrentUpgradeOn(), 50);
    EXPECT_FALSE(game->IsPaused());
    EXPECT_TRUE(arena->IsMaxLevel());
    EXPECT_EQ(arena->LevelProgress(), 1.0f);
    Capture(100, 500);
    EXPECT_EQ(screen.offers.size(), 50u);
    EXPECT_EQ(arena->CurrentCubeOn(), 500.0f);
}

// With nothing to offer, the threshold is still paid and the level still rises, but the game must
// not pause, since no screen would ever end the pause.
TEST_F(MeterTest, AnArenaWithoutSetsFillsTheMeterWithoutOffers) {
    LogCapture log;
    BuildMeterArena({});
    Capture(0, 100);
    EXPECT_TRUE(log.Contains("has no upgrade sets: upgrade level 0 offers nothing"));
    EXPECT_EQ(arena->CurrentUpgradeOn(), 1);
    EXPECT_EQ(arena->CurrentCubeOn(), 0.0f);
    EXPECT_FALSE(game->IsPaused());
}

TEST_F(MeterTest, AnnouncedValuesRoundHalfToEven) {
    BuildMeterArena({Slots(speed)});
    std::vector<int> announced;
    const Subscription listening =
        arena->OnCubeNumberChanged.Subscribe([&](int v) { announced.push_back(v); });
    arena->SetCurrentCubeOn(2.5f);
    arena->SetCurrentCubeOn(3.5f);
    arena->SetCurrentCubeOn(-0.5f);
    EXPECT_EQ(announced, (std::vector<int>{2, 4, 0}));
}

// The saved level returns, but the meter starts empty. Clearing removes the level and the keys of
// the upgrades in the sets, passing over the null slot, and leaves other keys alone. The running
// arena keeps level 3; only the stored value is gone.
TEST_F(MeterTest, ProgressIsRestoredAndClearedWithTheSetsUpgrades) {
    engine.Settings().SetInt("UpgradeOn", 3);
    engine.Settings().SetInt("Speed", 2);
    engine.Settings().SetInt("Charge", 4);
    engine.Settings().SetInt("Unrelated", 5);
    BuildMeterArena({Slots(speed, nullptr, charge)}, 10);
    EXPECT_EQ(arena->CurrentUpgradeOn(), 3);
    EXPECT_EQ(arena->LevelProgress(), 0.0f);
    arena->ClearAllSavedUpgrades();
    EXPECT_FALSE(engine.Settings().HasKey("UpgradeOn"));
    EXPECT_FALSE(engine.Settings().HasKey("Speed"));
    EXPECT_FALSE(engine.Settings().HasKey("Charge"));
    EXPECT_EQ(engine.Settings().GetInt("Unrelated"), 5);
    EXPECT_EQ(arena->CurrentUpgradeOn(), 3);
}

// The corrected 0 is also written back to the settings, and the first offer then comes at 100
// cubes as in a new game.
TEST_F(MeterTest, ANegativeSavedLevelIsReportedAndStartsAtZero) {
    engine.Settings().SetInt("UpgradeOn", -2);
    LogCapture log;
    BuildMeterArena({Slots(speed)});
    EXPECT_TRUE(log.Contains("Settings key \"UpgradeOn\" holds -2, below 0"));
    EXPECT_EQ(arena->CurrentUpgradeOn(), 0);
    EXPECT_EQ(engine.Settings().GetInt("UpgradeOn"), 0);
    Capture(0, 100);
    EXPECT_EQ(screen.offers.size(), 1u);
}

TEST(UpgradeSetTest, OffersDropWhatCannotBeTakenAndCloseUp) {
    ResetProcessState();
    Engine engine;
    auto maxed = LevelUpgrade("Maxed", 2);
    auto level = LevelUpgrade("Level", 5);
    auto turret = TurretUpgrade("Turret");
    engine.Settings().SetInt("Maxed", 2);
    UpgradeSet set = Slots(maxed, turret, level);
    set.UpgradeNum2 = 2;
    set.UpgradeNum3 = 3;
    EXPECT_TRUE(set.IsTurret2());
    EXPECT_FALSE(set.IsTurret1());

    struct Case {
        bool pegFree;
        std::vector<std::pair<ScriptableTurretUpgrade*, int>> expected;
    };
    // The maxed upgrade is dropped at its saved level 2 of 2. The turret keeps its number 2, while
    // the level upgrade is offered as 1 although its slot says 3, so the number applies to turrets
    // alone. Without a free peg the turret goes as well.
    const Case cases[] = {
        {true, {{turret.get(), 2}, {level.get(), 1}}},
        {false, {{level.get(), 1}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<ScriptableTurretUpgrade*, int>> got;
        for (const UpgradeSet::Offer& offer : set.AvailableOffers(c.pegFree)) {
            got.push_back({offer.upgrade.get(), offer.num});
        }
        EXPECT_EQ(got, c.expected) << c.pegFree;
    }
    const UpgradeSet onlyThird = Slots(nullptr, nullptr, level);
    ASSERT_EQ(onlyThird.AvailableOffers(true).size(), 1u);
    EXPECT_TRUE(UpgradeSet{}.AvailableOffers(true).empty());
    EXPECT_FALSE(UpgradeSet{}.IsTurret3());
}

}  // namespace
}  // namespace cf::test
