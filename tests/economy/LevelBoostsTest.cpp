// The boosts' rules on their own: the upgrades are assets of a bare engine, the pegs a record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/BoostData.h"
#include "economy/LevelBoosts.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "economy/UpgradeLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"

namespace cf {
namespace {

TEST(BoostPrice, GrowsWithTheStageUpToTheLastInStepsOfFive) {
    BoostData cash;
    cash.key = "T";
    cash.price = 150;
    cash.growth = 0.3f;
    BoostData gems;
    gems.key = "G";
    gems.price = 3;
    gems.gems = true;
    struct Case {
        const BoostData* boost;
        int stage;
        int price;
    };
    for (const Case c :
         {Case{&cash, 1, 150}, Case{&cash, 0, 150}, Case{&cash, 2, 195}, Case{&cash, 4, 285},
          Case{&cash, 25, 1230}, Case{&cash, 60, 1230}, Case{&gems, 25, 3}}) {
        EXPECT_EQ(BoostPriceAt(*c.boost, c.stage, 25), c.price)
            << c.boost->key << " at stage " << c.stage;
    }
}

class LevelBoostsTest : public ::testing::Test {
protected:
    LevelBoostsTest() {
        TurretUpgradeData speed;
        speed.UpgradeString = "SpeedUpgrade";
        speed.MaxLevel = 3;
        Upgrades().Add(speed);
        TurretUpgradeData turret;
        turret.UpgradeString = "TurretUpgrade";
        turret.IsTurret = true;
        Upgrades().Add(turret);
    }

    static BoostData Boost(std::string key, std::string upgrade) {
        BoostData boost;
        boost.key = std::move(key);
        boost.upgrade = std::move(upgrade);
        return boost;
    }
    SettingsStore& Store() { return engine.Settings(); }
    /// Buys `boost`, recording the turrets handed to the pegs.
    void Buy(const BoostData& boost) {
        BuyBoost(boost, Upgrades(), Store(),
                 [this](const ScriptableTurretUpgrade& u) { placed.push_back(u.UpgradeString()); });
    }

    Engine engine;
    std::vector<std::string> placed;
};

TEST_F(LevelBoostsTest, SaysWhyABoostWouldChangeNothing) {
    struct Case {
        const char* upgrade;
        int storedLevel;
        bool pegFree;
        const char* why;
    };
    const Case cases[] = {
        {"SpeedUpgrade", 0, false, ""},
        {"SpeedUpgrade", 2, false, ""},
        {"SpeedUpgrade", 3, true, "already at its maximum"},
        {"TurretUpgrade", 0, true, ""},
        {"TurretUpgrade", 0, false, "no free peg"},
        {"NoSuchUpgrade", 0, true, "not in this game"},
    };
    for (const Case& c : cases) {
        Store().SetInt("SpeedUpgrade", c.storedLevel);
        EXPECT_EQ(WhyBoostUnavailable(Boost("B", c.upgrade), Upgrades(), c.pegFree), c.why)
            << c.upgrade << " at " << c.storedLevel << (c.pegFree ? " with" : " without")
            << " a free peg";
    }
}

TEST_F(LevelBoostsTest, ABoughtBoostAppliesAtOnceAndTheWinEndsWhatWasBought) {
    const std::vector<BoostData> boosts = {Boost("Speed", "SpeedUpgrade"),
                                           Boost("Turret", "TurretUpgrade"),
                                           Boost("Gone", "NoSuchUpgrade")};
    for (const BoostData& boost : boosts) {
        EXPECT_FALSE(IsBoostBought(Store(), boost)) << boost.key;
        Buy(boost);
        EXPECT_TRUE(IsBoostBought(Store(), boost)) << boost.key;
    }
    EXPECT_EQ(Store().GetInt("SpeedUpgrade", -1), 1) << "a level boost rises one level";
    EXPECT_EQ(placed, std::vector<std::string>{"TurretUpgrade"}) << "a turret goes to a peg";
    EXPECT_FALSE(Store().HasKey("TurretUpgrade"));

    Store().SetInt("TurretUpgrade", 2);
    EndBoosts(boosts, Upgrades(), Store());
    for (const BoostData& boost : boosts) {
        EXPECT_FALSE(IsBoostBought(Store(), boost)) << boost.key;
    }
    EXPECT_FALSE(Store().HasKey("SpeedUpgrade")) << "the boost's extra level ends with it";
    EXPECT_EQ(Store().GetInt("TurretUpgrade", -1), 2)
        << "a turret upgrade's level is not the boost's";
}

TEST_F(LevelBoostsTest, TheWinLeavesALevelThatNoBoostRaised) {
    Store().SetInt("SpeedUpgrade", 2);
    EndBoosts(std::vector<BoostData>{Boost("Speed", "SpeedUpgrade")}, Upgrades(), Store());
    EXPECT_EQ(Store().GetInt("SpeedUpgrade", -1), 2);
}

}  // namespace
}  // namespace cf
