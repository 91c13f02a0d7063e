#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/ScriptableTurretUpgrade.h"
#include "economy/UpgradeLibrary.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"

namespace cf {
namespace {

TurretUpgradeData Data(std::string key, bool isTurret = false, int maxLevel = 10) {
    TurretUpgradeData data;
    data.UpgradeString = std::move(key);
    data.IsTurret = isTurret;
    data.MaxLevel = maxLevel;
    return data;
}

class Upgrade : public ::testing::Test {
protected:
    Upgrade() {
        speed = Upgrades().Add(Data("SpeedUpgrade", false, 3));
        turret = Upgrades().Add(Data("TurretUpgrade", true));
        listening = speed->OnLevelChanged().Subscribe([this](int level) {
            announced.push_back(level);
            // Runs inside each announcement, so the new level must already be stored by then; the
            // default of -1 makes a missing key fail too.
            EXPECT_EQ(engine.Settings().GetInt("SpeedUpgrade", -1), level)
                << "stored before it is announced";
        });
    }

    // Declared first and so destroyed last, after the subscription whose callback reads its
    // settings.
    Engine engine;
    std::shared_ptr<ScriptableTurretUpgrade> speed;
    std::shared_ptr<ScriptableTurretUpgrade> turret;
    std::vector<int> announced;
    Subscription listening;
};

TEST_F(Upgrade, ALevelUpgradeRisesByOneWhateverTheCountAndPastItsMaximum) {
    EXPECT_EQ(speed->GetUpgradeLevel(), 0);
    speed->DoUpgrade(1);
    EXPECT_EQ(engine.Settings().GetInt("SpeedUpgrade", -1), 1);
    // The count is ignored for a level upgrade: arguments 1, 3, 0 and 1 give levels 1, 2, 3 and 4,
    // the last one past the maximum of 3.
    speed->DoUpgrade(3);
    speed->DoUpgrade(0);
    EXPECT_EQ(speed->GetUpgradeLevel(), 3);
    speed->DoUpgrade(1);
    EXPECT_EQ(speed->GetUpgradeLevel(), 4) << "the offer filter, not the asset, stops at max";
    EXPECT_EQ(announced, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Upgrade, TheLevelLivesInTheStoreNotTheAsset) {
    // Written behind the asset's back: reading 6 and then announcing 7 shows that no level is
    // cached.
    engine.Settings().SetInt("SpeedUpgrade", 6);
    EXPECT_EQ(speed->GetUpgradeLevel(), 6);
    speed->DoUpgrade(1);
    EXPECT_EQ(announced, (std::vector<int>{7}));
    speed->ClearSavedLevel();
    EXPECT_FALSE(engine.Settings().HasKey("SpeedUpgrade"));
    EXPECT_EQ(speed->GetUpgradeLevel(), 0);
}

TEST_F(Upgrade, ATurretUpgradeHasNoLevelOfItsOwn) {
    turret->DoUpgrade(2);
    EXPECT_FALSE(engine.Settings().HasKey("TurretUpgrade"));
    EXPECT_TRUE(announced.empty());
}

TEST_F(Upgrade, TheLibraryRefusesEmptyAndRepeatedKeys) {
    LogCapture capture;
    EXPECT_EQ(Upgrades().Add(Data("SpeedUpgrade")), nullptr);
    EXPECT_TRUE(capture.Contains("UpgradeString 'SpeedUpgrade' is already used"));
    EXPECT_EQ(Upgrades().Add({}), nullptr);
    EXPECT_TRUE(capture.Contains("UpgradeString is empty"));
    EXPECT_EQ(Upgrades().Find("SpeedUpgrade"), speed);
    EXPECT_EQ(Upgrades().Find("Missing"), nullptr);
    // The two refused entries leave only the fixture's own pair.
    EXPECT_EQ(Upgrades().All().size(), 2u);
}

}  // namespace
}  // namespace cf
