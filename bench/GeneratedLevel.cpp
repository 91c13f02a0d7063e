#include "GeneratedLevel.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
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
#include "core/SceneLoadManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "screens/PreGameCanvas.h"
#include "screens/UICanvasManager.h"

namespace cf::bench {
namespace {

namespace fs = std::filesystem;

// A turret keeps about this many shots in flight: a life of five seconds at its base rate,
// with the power shots in between; a rapid one fires three times as often from three barrels.
constexpr float kShotsPerTurret = 9.0f;
constexpr float kShotsPerRapidTurret = 81.0f;
constexpr int kMaxTurrets = 128;
constexpr const char* kSpeedUpgrade = "SpeedUpgrade";
// The meter's one offer, stored at its highest level so that nothing is ever offered and play
// never pauses.
constexpr const char* kMaxedUpgrade = "TouchSizeUpgrade";
constexpr int kMaxedLevel = 10;
constexpr int kFramesAfterChange = 10;

std::string MakeTempDirectory() {
    std::string pattern = (fs::temp_directory_path() / "cf-bench-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the X's in place, so the string returned below is
    // the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    return pattern;
}

nlohmann::json Layout(int cubes, const TurretLoad& load) {
    const int turrets = load.count;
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
        placed.push_back(
            {{"template", load.rapid ? "TurretTwin" : "TurretBasic"}, {"at", {column, row}}});
    }
    return {{"name", "Generated"},
            {"cellSize", 0.63},
            {"layout", rows},
            {"turrets", placed},
            {"upgradeSets", {{{"upgrades", {kMaxedUpgrade}}, {"counts", {1}}}}}};
}

}  // namespace

TurretLoad TurretsForShots(int shots) {
    const int plain = static_cast<int>(std::ceil(static_cast<float>(shots) / kShotsPerTurret));
    if (plain <= kMaxTurrets) {
        return {plain, false};
    }
    return {static_cast<int>(std::ceil(static_cast<float>(shots) / kShotsPerRapidTurret)), true};
}

GeneratedContent::GeneratedContent(int cubes, const TurretLoad& turrets)
    : dir_(MakeTempDirectory()), rapid_(turrets.rapid) {
    CopyShared();
    std::ofstream(fs::path(dir_) / "levels" / "generated.json") << Layout(cubes, turrets);
    WriteGame("levels/generated.json");
}

GeneratedContent::GeneratedContent(const std::string& levelFile) : dir_(MakeTempDirectory()) {
    CopyShared();
    fs::copy_file(fs::path(ContentDirectory()) / "levels" / levelFile,
                  fs::path(dir_) / "levels" / levelFile);
    WriteGame("levels/" + levelFile);
}

void GeneratedContent::CopyShared() {
    const fs::path shipped = ContentDirectory();
    fs::copy_file(shipped / "colors.json", fs::path(dir_) / "colors.json");
    fs::copy_file(shipped / "upgrades.json", fs::path(dir_) / "upgrades.json");
    fs::create_directory(fs::path(dir_) / "levels");
    fs::copy_file(shipped / "levels" / "tutorial.json",
                  fs::path(dir_) / "levels" / "tutorial.json");
}

void GeneratedContent::WriteGame(const std::string& level) {
    std::ofstream(fs::path(dir_) / "game.json")
        << nlohmann::json{{"tutorial", "levels/tutorial.json"}, {"levels", {level}}};
}

GeneratedContent::~GeneratedContent() {
    std::error_code ignored;
    // The error code overload reports a failed removal without throwing out of the destructor.
    fs::remove_all(dir_, ignored);
}

GeneratedLevel::GeneratedLevel(int cubes, const TurretLoad& turrets) : content_(cubes, turrets) {}

GeneratedLevel::GeneratedLevel(const std::string& levelFile) : content_(levelFile) {}

// The band is emptied because its raw pointers would dangle once the engine is freed; the next
// ReleaseBand gathers it afresh. Does nothing harmful before the first Boot.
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
    if (content_.Rapid()) {
        store.SetInt(kSpeedUpgrade, kMaxedLevel);
    }
    StartGame(*engine_);
    StepIntoPlay(nullptr);
}

void GeneratedLevel::ChangeLevel(std::vector<double>& frameMs) {
    band_.clear();
    engine_->Scenes().LoadAsync(SceneLoadManager::kBootScene, LoadSceneMode::Single);
    StepIntoPlay(&frameMs);
    // The frames right after the start, where the turrets' first shots leave their pools.
    for (int frame = 0; frame < kFramesAfterChange; ++frame) {
        TimedStep(&frameMs);
    }
}

namespace {
/// This thread's CPU time in milliseconds: on a shared machine the wall clock also counts the
/// time other processes held the core.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}
}  // namespace

void GeneratedLevel::TimedStep(std::vector<double>* frameMs) {
    const double start = ThreadMilliseconds();
    engine_->Step(kFrame);
    if (frameMs != nullptr) {
        frameMs->push_back(ThreadMilliseconds() - start);
    }
}

void GeneratedLevel::StepIntoPlay(std::vector<double>* frameMs) {
    // The level being left is still in play until the first frame unloads it.
    bool leftPlay = frameMs == nullptr;
    for (int frame = 0; frame < 600; ++frame) {
        TimedStep(frameMs);
        // The level waits on its pre-game screen for "Play".
        if (UICanvasManager* screens = UICanvasManager::Instance()) {
            if (PreGameCanvas* preGame = screens->GetCanvasOfType<PreGameCanvas>();
                preGame != nullptr && preGame->GetGameObject().ActiveSelf()) {
                preGame->OnPlayPressed();
            }
        }
        const GameManager* game = GameManager::Instance();
        const bool inPlay = game != nullptr && game->CurrentGameState() == GameState::InGame &&
                            CubeGameplayManager::Instance() != nullptr;
        if (inPlay && leftPlay) {
            return;
        }
        leftPlay = leftPlay || !inPlay;
    }
    throw std::runtime_error("the generated level never came into play");
}

void GeneratedLevel::Play(float seconds) {
    // Counting from 1 puts the first release after ten full frames. The cast drops any part frame,
    // and Play(kFrame) steps exactly once.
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
    // Gathered once per boot and kept, so later calls walk only the band and not the whole arena.
    if (band_.empty()) {
        for (GameplayCube* cube : arena->AllCubes()) {
            if (cube->OverrideDefaultColor() == nullptr) {
                band_.push_back(cube);
            }
        }
    }
    const PlayerReferencePtr human = arena->PlayerDetail()->GameplayPlayerReference();
    for (GameplayCube* cube : band_) {
        // A cube with a colour change still pending is left for a later call. For the others the
        // owner and both counts change together, one from the player and one to nobody, so the
        // totals keep matching the cubes.
        if (cube->GameplayPlayerReference() != nullptr && !cube->HasPendingColorize()) {
            cube->SetGameplayPlayerReference(nullptr);
            arena->IncrementCubeNumber(human, -1);
            arena->IncrementCubeNumber(nullptr, 1);
        }
    }
}

// The count is kept by Projectile for the whole process, not by this level.
int GeneratedLevel::LiveShots() const {
    return Projectile::ProjectileCount();
}

}  // namespace cf::bench
