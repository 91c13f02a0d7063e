#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "screens/PreGameCanvas.h"
#include "screens/UICanvasManager.h"
#include "support/KillAtEachWrite.h"

namespace cf::test {
namespace {

// Everything a win of the shipped Level03 writes, the last level of the first region.
std::string Win(const std::string& path) {
    auto store = SettingsStore::Open(path);
    return "levels " + std::to_string(store->GetInt("TotalLevelsPlayed")) + ", stages " +
           std::to_string(store->GetInt("GameStageOn")) + ", region " +
           (store->GetInt("RegionWon_Meadowlands") == 1 ? "taken" : "rival's") + ", capture " +
           std::to_string(store->GetInt("WorldMapCapture", -1)) + ", cash " +
           std::to_string(static_cast<int>(store->GetFloat("Cash"))) + ", boost " +
           (store->HasKey("Boost_WideTouch") ? "kept" : "gone") + ", peg " +
           (store->HasKey("Peg_0") ? "saved" : "gone");
}

void SeedBeforeLevel03(const std::string& path) {
    auto store = SettingsStore::Open(path);
    store->SetInt("HasPlayerSelectedColor", 1);
    store->SetInt("DoneTutorial", 1);
    store->SetInt("TotalLevelsPlayed", 3);
    store->SetInt("GameStageOn", 3);
    store->SetFloat("Cash", 10.0f);
    store->SetInt("Boost_WideTouch", 1);
    store->SetInt("TouchSizeUpgrade", 1);
    store->SetString(
        "Peg_0",
        R"({"IsTurret":true,"MaxLevel":10,"TurretDisplaySprite":"BasicTurret","TurretTemplate":"BasicTurret","UITemplate":"UpgradeButton_TurretBasic","UpgradeString":"TurretBasic"})");
}

// Boots the game on the seeded data, starts the level from its pre-game screen and wins it,
// killed at once after the store's `killAt`th write of the win.
[[noreturn]] void WinAndDieAfterWrite(const std::string& path, int killAt) {
    SessionConfig config;
    config.dataDir = std::filesystem::path(path).parent_path().string();
    GameSession session(config);
    std::string error;
    if (!session.Boot(error)) {
        _exit(3);
    }
    for (int frame = 0; frame < 600; ++frame) {
        session.Frame();
        const UICanvasManager* screens = UICanvasManager::Instance();
        PreGameCanvas* preGame =
            screens != nullptr ? screens->GetCanvasOfType<PreGameCanvas>() : nullptr;
        if (preGame != nullptr && preGame->GetGameObject().ActiveSelf()) {
            preGame->OnPlayPressed();
            break;
        }
    }
    session.Frame();
    GameManager* game = GameManager::Instance();
    if (game == nullptr || game->CurrentGameState() != GameState::InGame) {
        _exit(4);
    }
    DieAfterWrite(session.GetEngine().Settings(), killAt);
    game->SetGameState(GameState::EndGame);
    // Before the teardown, whose own writes are not the ones under test.
    _exit(0);
}

TEST(LevelWinThroughContentKill, AKillAtAnyWriteKeepsTheWinWithItsRegionRewardAndBoostsOrNone) {
    ExpectAllOrNothingAtEachWrite(
        SeedBeforeLevel03, WinAndDieAfterWrite, Win,
        "levels 3, stages 3, region rival's, capture -1, cash 10, boost kept, peg saved",
        "levels 4, stages 4, region taken, capture 0, cash 310, boost gone, peg gone", 8, 60);
}

}  // namespace
}  // namespace cf::test
