#include "GeneratedLevel.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "arena/CubeGameplayManager.h"
#include "arena/CubeNumberDetail.h"
#include "arena/GameplayCube.h"
#include "combat/Projectile.h"
#include "content/data/ContentFile.h"
#include "content/wiring/GameContent.h"
#include "core/GameManager.h"
#include "core/ProcessState.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "screens/PreGameCanvas.h"
#include "screens/UICanvasManager.h"

namespace cf::bench {
namespace {

namespace fs = std::filesystem;

// A turret keeps about this many shots in flight: a life of five seconds at its base rate,
// with the power shots in between.
constexpr float kShotsPerTurret = 9.0f;
// The meter's one offer, stored at its highest level so that nothing is ever offered and play
// never pauses.
constexpr const char* kMaxedUpgrade = "TouchSizeUpgrade";
constexpr int kMaxedLevel = 10;

std::string MakeTempDirectory() {
    std::string pattern = (fs::temp_directory_path() / "cf-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    return pattern;
}

nlohmann::json Layout(int cubes, int turrets) {
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(cubes))));
    const int startRows = side - std::max(1, side / 5);
    std::vector<std::string> rows(static_cast<std::size_t>(side));
    for (int r = 0; r < side; ++r) {
        rows[static_cast<std::size_t>(r)] =
            std::string(static_cast<std::size_t>(side), r < startRows ? 'S' : '#');
    }
    nlohmann::json placed = nlohmann::json::array();
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(turrets))));
    for (int i = 0; i < turrets; ++i) {
        const int column = (2 * (i % perRow) + 1) * side / (2 * perRow);
        const int row = (2 * (i / perRow) + 1) * startRows / (2 * perRow);
        placed.push_back({{"template", "TurretBasic"}, {"at", {column, row}}});
    }
    return {{"name", "Generated"},
            {"cellSize", 0.63},
            {"layout", rows},
            {"turrets", placed},
            {"upgradeSets", {{{"upgrades", {kMaxedUpgrade}}, {"counts", {1}}}}}};
}

}  // namespace

int TurretsForShots(int shots) {
    return static_cast<int>(std::ceil(static_cast<float>(shots) / kShotsPerTurret));
}

GeneratedContent::GeneratedContent(int cubes, int turrets) : dir_(MakeTempDirectory()) {
    const fs::path shipped = ContentDirectory();
    fs::copy_file(shipped / "colors.json", fs::path(dir_) / "colors.json");
    fs::copy_file(shipped / "upgrades.json", fs::path(dir_) / "upgrades.json");
    fs::create_directory(fs::path(dir_) / "levels");
    fs::copy_file(shipped / "levels" / "tutorial.json",
                  fs::path(dir_) / "levels" / "tutorial.json");
    std::ofstream(fs::path(dir_) / "levels" / "generated.json") << Layout(cubes, turrets);
    std::ofstream(fs::path(dir_) / "game.json") << nlohmann::json{
        {"tutorial", "levels/tutorial.json"}, {"levels", {"levels/generated.json"}}};
}

GeneratedContent::~GeneratedContent() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

GeneratedLevel::GeneratedLevel(int cubes, int turrets) : content_(cubes, turrets) {}

void GeneratedLevel::Teardown() {
    band_.clear();
    engine_.reset();
}

void GeneratedLevel::Boot() {
    Teardown();
    engine_ = std::make_unique<Engine>();
    ResetProcessState();
    std::string error;
    if (!RegisterGameContent(*engine_, content_.Directory(), error)) {
        throw std::runtime_error(error);
    }
    SettingsStore& store = engine_->Settings();
    store.SetInt("HasPlayerSelectedColor", 1);
    store.SetInt("DoneTutorial", 1);
    store.SetInt("TotalLevelsPlayed", 0);
    // Sound effects are the audio service's business, not the frame's.
    store.SetInt("VolumeEnabled", 0);
    store.SetInt(kMaxedUpgrade, kMaxedLevel);
    StartGame(*engine_);
    for (int frame = 0; frame < 600; ++frame) {
        engine_->Step(kFrame);
        // The level waits on its pre-game screen for "Play".
        if (UICanvasManager* screens = UICanvasManager::Instance()) {
            if (PreGameCanvas* preGame = screens->GetCanvasOfType<PreGameCanvas>();
                preGame != nullptr && preGame->GetGameObject().ActiveSelf()) {
                preGame->OnPlayPressed();
            }
        }
        const GameManager* game = GameManager::Instance();
        if (game != nullptr && game->CurrentGameState() == GameState::InGame &&
            CubeGameplayManager::Instance() != nullptr) {
            return;
        }
    }
    throw std::runtime_error("the generated level never came into play");
}

void GeneratedLevel::Play(float seconds) {
    for (int i = 1; i <= static_cast<int>(seconds / kFrame); ++i) {
        engine_->Step(kFrame);
        if (i % kReleaseEvery == 0) {
            ReleaseBand();
        }
    }
}

void GeneratedLevel::ReleaseBand() {
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    if (arena == nullptr || arena->PlayerDetail() == nullptr) {
        return;
    }
    if (band_.empty()) {
        for (GameplayCube* cube : arena->AllCubes()) {
            if (cube->OverrideDefaultColor() == nullptr) {
                band_.push_back(cube);
            }
        }
    }
    const PlayerReferencePtr human = arena->PlayerDetail()->GameplayPlayerReference();
    for (GameplayCube* cube : band_) {
        if (cube->GameplayPlayerReference() != nullptr && !cube->HasPendingColorize()) {
            cube->SetGameplayPlayerReference(nullptr);
            arena->IncrementCubeNumber(human, -1);
            arena->IncrementCubeNumber(nullptr, 1);
        }
    }
}

int GeneratedLevel::LiveShots() const {
    return Projectile::ProjectileCount();
}

}  // namespace cf::bench
