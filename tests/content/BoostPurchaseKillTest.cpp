#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "FlowFixture.h"
#include "economy/CurrencyManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "support/KillAtEachWrite.h"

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
                                 .unavailable = [] { return std::string(); },
                                 .apply =
                                     [&engine] {
                                         engine.Settings().SetString("Peg_0", "{}");
                                         engine.Settings().SetInt("BoostBought", 1);
                                     }}});
    engine.Step(kFrame);
    test::DieAfterWrite(engine.Settings(), killAt);
    screens.preGame->OnBoostPressed(0);
    // Before the teardown, whose own writes are not the ones under test.
    _exit(0);
}

TEST(BoostPurchaseKill, AKillAtAnyWriteOfAPurchaseTakesTheCashAndGivesTheBoostOrNeither) {
    // The peg, the flag and the cash are each a write.
    test::ExpectAllOrNothingAtEachWrite(
        [](const std::string& path) { SettingsStore::Open(path)->SetFloat("Cash", 200.0f); },
        BuyAndDieAfterWrite, Purchase, "cash 200, bought 0, peg empty",
        "cash 50, bought 1, peg saved", 3, 9);
}

}  // namespace
}  // namespace cf
