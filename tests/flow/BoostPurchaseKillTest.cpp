#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "../platform/TempDir.h"
#include "FlowFixture.h"
#include "economy/CurrencyManager.h"
#include "platform/store/SettingsStore.h"

namespace cf {
namespace {

// What a purchase changes, as one line.
std::string Purchase(const std::string& path) {
    auto store = SettingsStore::Open(path);
    return "cash " + std::to_string(static_cast<int>(store->GetFloat("Cash"))) + ", bought " +
           std::to_string(store->GetInt("BoostBought")) + ", peg " +
           (store->HasKey("Peg_0") ? "saved" : "empty");
}

// Buys the one boost on sale, killed at once after the store's `killAt`th write.
[[noreturn]] void BuyAndDieAfterWrite(const std::string& path, int killAt) {
    ResetProcessState();
    Engine engine;
    engine.SetSettings(SettingsStore::Open(path));
    engine.Scenes().Register("Main", nullptr);
    engine.Scenes().LoadNow("Main", LoadSceneMode::Single);
    const LevelScreens screens = LevelScreens::Build(engine, *FourColors());
    engine.CreateObject("Currency").AddComponent<CurrencyManager>();
    screens.preGame->SetOffers({{.key = "Turret",
                                 .title = "Turret",
                                 .price = 150,
                                 .isBought = [] { return false; },
                                 .apply =
                                     [&engine] {
                                         engine.Settings().SetString("Peg_0", "{}");
                                         engine.Settings().SetInt("BoostBought", 1);
                                     }}});
    engine.Step(kFrame);
    int writes = 0;
    engine.Settings().SetWriteHook([&writes, killAt](std::string_view) {
        if (++writes == killAt) {
            std::raise(SIGKILL);
        }
    });
    screens.preGame->OnBoostPressed(0);
    _exit(0);
}

TEST(BoostPurchaseKill, AKillAtAnyWriteOfAPurchaseTakesTheCashAndGivesTheBoostOrNeither) {
    const std::string before = "cash 200, bought 0, peg empty";
    const std::string after = "cash 50, bought 1, peg saved";
    bool completed = false;
    for (int killAt = 1; killAt <= 10 && !completed; ++killAt) {
        test::TempDir dir;
        const std::string path = dir.File("settings.db");
        SettingsStore::Open(path)->SetFloat("Cash", 200.0f);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            BuyAndDieAfterWrite(path, killAt);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(Purchase(path), before) << "killed after write " << killAt;
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(Purchase(path), after)
                << "the purchase ran through " << killAt - 1 << " writes";
            EXPECT_GE(killAt, 4) << "the peg, the flag and the cash are each a write";
            completed = true;
        }
    }
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace cf
