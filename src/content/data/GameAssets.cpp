#include "content/data/GameAssets.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "combat/TurretController.h"
#include "content/data/ContentFile.h"
#include "content/data/ContentKeys.h"
#include "content/data/LevelChecks.h"
#include "content/data/WorldMapFile.h"
#include "content/templates/CombatTemplates.h"
#include "content/templates/FeedbackTemplates.h"
#include "content/templates/ScreenTemplates.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "economy/UpgradeLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/TopSymbol.h"

namespace cf {
namespace {

/// "dot, stripes, ... or bars": the names a colour's "pattern" takes.
std::string SymbolNames() {
    std::string names;
    for (int i = 1; i <= kTopSymbolCount; ++i) {
        names += i == 1 ? "" : (i == kTopSymbolCount ? " or " : ", ");
        names += TopSymbolName(static_cast<TopSymbol>(i));
    }
    return names;
}

std::shared_ptr<Material> MakeMaterial(const std::string& name, glm::vec4 color) {
    auto material = std::make_shared<Material>(name);
    material->DeclareColor(Material::kBaseColor, color);
    return material;
}

/// The stock turrets by the names upgrade files use. Their speed and charge follow the level
/// upgrades, so those must be listed before the turret upgrades.
std::optional<Template> MakeNamedTurret(const std::string& name) {
    TurretLook look;
    ProjectileKind kind = ProjectileKind::Plain;
    if (name == "BasicTurret") {
        look = BasicTurretLook();
    } else if (name == "TwinTurret") {
        look = TwinTurretLook();
    } else if (name == "BouncerTurret") {
        look = BouncyTurretLook();
        kind = ProjectileKind::Bouncy;
    } else {
        return std::nullopt;
    }
    look.name = name;
    // A turret's pool tag ends in its projectile's name: each kind needs a name of its own, or
    // the first kind to register its pool would decide what every kind fires. The basic
    // turret keeps the plain name, so its tag is as before.
    ProjectileLook projectile;
    if (name != "BasicTurret") {
        projectile.name = name + projectile.name;
    }
    TurretSettings settings;
    settings.projectileReference = MakeProjectileTemplate(projectile, kind);
    settings.speedUpgrade = Upgrades().Find("SpeedUpgrade");
    settings.chargeUpgrade = Upgrades().Find("ChargeUpgrade");
    return MakeTurretTemplate(look, std::move(settings));
}

}  // namespace

GameAssets& Assets() {
    return Engine::Current().GetService<GameAssets>();
}

bool GameAssets::LoadColors(const std::string& path, ContentProblems& problems) {
    auto json = ReadJsonFile(path, problems);
    if (!json) {
        return false;
    }
    ContentReader read(path, problems);
    read.CheckKeys(*json, content_keys::kColors);
    auto neutral = json->find("neutral");
    if (neutral == json->end() || !neutral->is_object()) {
        read.Fail("neutral", "the neutral colour of unowned cubes is missing");
        return false;
    }
    const nlohmann::json* colors = read.List(*json, "colors", limits::kColors, true);
    if (colors == nullptr) {
        return false;
    }
    {
        ContentReader::Scope scope(read, "neutral");
        read.CheckKeys(*neutral, content_keys::kNeutral);
        PlayerReferenceData n;
        n.id = GameplayPlayerReference::kEmptyId;
        const glm::vec4 block =
            read.Color(*neutral, "block").value_or(glm::vec4(0.86f, 0.89f, 0.95f, 1));
        n.blockMaterial = MakeMaterial("Neutral", block);
        n.material = n.bulletColor = n.accentColor = n.worldMapBlockColor = n.blockMaterial;
        n.uiColor = read.Color(*neutral, "ui").value_or(block);
        n.stateFillColor = n.uiColor;
        neutral_ = std::make_shared<GameplayPlayerReference>(std::move(n));
    }
    // Each colour's symbol, named or else the first one no colour names, in list order.
    std::array<std::string, kTopSymbolCount + 1> symbolTakenBy;
    std::vector<std::shared_ptr<Material>> unnamed;
    for (std::size_t i = 0; i < colors->size(); ++i) {
        const nlohmann::json& c = (*colors)[i];
        ContentReader::Scope scope(read, "colors[" + std::to_string(i) + "]");
        if (!c.is_object() || !c.contains("key")) {
            read.Fail("", "needs a \"key\" (the colour number players choose)");
            continue;
        }
        read.CheckKeys(c, content_keys::kColor);
        const int key = read.Int(c, "key", 0, limits::kColorKey);
        const std::string name = read.String(c, "name", "Colour" + std::to_string(key));
        PlayerReferenceData d;
        d.id = read.Int(c, "id", key);
        d.uiHueShift = read.Float(c, "hueShift", 0.0f, limits::kHueShift);
        d.uiSatShift = read.Float(c, "satShift", 1.0f, limits::kSatShift);
        const glm::vec4 main = read.Color(c, "main").value_or(glm::vec4(1.0f));
        d.material = MakeMaterial(name, main);
        d.blockMaterial = MakeMaterial(name + "Block", read.Color(c, "block").value_or(main));
        d.bulletColor = MakeMaterial(name + "Bullet", read.Color(c, "bullet").value_or(main));
        d.accentColor =
            MakeMaterial(name + "Accent", read.Color(c, "accent").value_or(glm::vec4(1.0f)));
        d.worldMapBlockColor = d.blockMaterial;
        d.uiColor = read.Color(c, "ui").value_or(main);
        d.stateFillColor = read.Color(c, "stateFill").value_or(main);
        d.displayFlag = read.String(c, "flag", "");
        if (const std::string pattern = read.String(c, "pattern", ""); pattern.empty()) {
            unnamed.push_back(d.blockMaterial);
        } else if (const std::optional<TopSymbol> symbol = TopSymbolByName(pattern); !symbol) {
            read.Fail("pattern", "unknown symbol " + Quote(pattern) + " (" + SymbolNames() + ")");
        } else if (std::string& owner = symbolTakenBy[static_cast<std::size_t>(*symbol)];
                   !owner.empty()) {
            read.Fail("pattern", Quote(pattern) + " is " + owner +
                                     "'s already: each colour needs a symbol of its own");
        } else {
            owner = name;
            d.blockMaterial->SetSymbol(*symbol);
        }
        if (colors_->Find(key) != nullptr) {
            read.Fail("key", "colour key " + std::to_string(key) + " is used twice");
        }
        colors_->Set(key, std::make_shared<GameplayPlayerReference>(std::move(d)));
    }
    // No more colours than symbols, so one is always left for a colour that names none.
    static_assert(limits::kColors.max <= kTopSymbolCount);
    for (const auto& material : unnamed) {
        const auto free = std::find(symbolTakenBy.begin() + 1, symbolTakenBy.end(), "");
        *free = material->Name();
        material->SetSymbol(static_cast<TopSymbol>(free - symbolTakenBy.begin()));
    }
    if (read.Ok() && colors_->Find(0) == nullptr) {
        read.Fail("colors", "colour key 0 must exist: it is the colour of a new player");
    }
    return read.Ok();
}

bool GameAssets::LoadUpgrades(const std::string& path, ContentProblems& problems) {
    auto json = ReadJsonFile(path, problems);
    if (!json) {
        return false;
    }
    ContentReader read(path, problems);
    read.CheckKeys(*json, content_keys::kUpgrades);
    const nlohmann::json* list = read.List(*json, "upgrades", limits::kUpgrades, true);
    if (list == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& u = (*list)[i];
        ContentReader::Scope scope(read, "upgrades[" + std::to_string(i) + "]");
        if (!u.is_object()) {
            read.Fail("", "must be an object with a \"key\"");
            continue;
        }
        const std::size_t before = problems.size();
        read.CheckKeys(u, content_keys::kUpgrade);
        TurretUpgradeData data;
        data.UpgradeString = read.String(u, "key", "");
        data.MaxLevel = read.Int(u, "maxLevel", data.MaxLevel, limits::kUpgradeMaxLevel);
        const std::string turret = read.String(u, "turret", "");
        data.IsTurret = !turret.empty();
        if (data.IsTurret) {
            std::optional<Template> recipe = MakeNamedTurret(turret);
            if (!recipe) {
                read.Fail("turret", "unknown turret '" + turret +
                                        "' (BasicTurret, TwinTurret or BouncerTurret)");
                continue;
            }
            data.TurretTemplate = std::move(*recipe);
            data.TurretDisplaySprite = turret;
        }
        UpgradeButtonLook look;
        look.upgradeString = data.UpgradeString;
        // Level upgrades are drawn under their key, turret upgrades as their turret.
        look.icon = data.IsTurret ? data.TurretDisplaySprite : data.UpgradeString;
        look.title = read.String(u, "title", data.UpgradeString);
        if (data.IsTurret) {
            // Turret offers stand out from level upgrades at a glance.
            look.topColor = {0.99f, 0.62f, 0.25f, 1.0f};
            look.bottomColor = {0.80f, 0.40f, 0.10f, 1.0f};
            look.caption = "NEW";
        }
        data.UITemplate = MakeUpgradeButtonTemplate(look);
        // Only a whole entry joins the library, so later checks see no half-read upgrade.
        if (problems.size() == before && Upgrades().Add(std::move(data)) == nullptr) {
            read.Fail("key", "needs a \"key\" that no other upgrade uses");
        }
    }
    return read.Ok();
}

const LevelData* GameAssets::LoadLevel(const std::string& contentDir, const std::string& file,
                                       const std::string& where, bool checkUpgrades,
                                       ContentReader& game, ContentProblems& problems) {
    const std::optional<std::string> path = ContentPath(contentDir, file);
    if (!path) {
        game.Fail(where, Quote(file) + " lies outside the content folder");
        return nullptr;
    }
    LevelData level;
    const bool readOk = ReadLevelData(*path, level, problems);
    if (!level.file.empty() && checkUpgrades) {
        CheckLevel(level, Upgrades(), problems);
    }
    if (!readOk) {
        return nullptr;
    }
    if (levels_.count(level.name) != 0) {
        game.Fail(where, "level name '" + level.name + "' is used by another level");
        return nullptr;
    }
    const std::string name = level.name;
    return &(levels_[name] = std::move(level));
}

bool GameAssets::LoadGame(const std::string& contentDir, bool upgradesOk,
                          ContentProblems& problems) {
    const std::string gamePath = contentDir + "/game.json";
    auto game = ReadJsonFile(gamePath, problems);
    if (!game) {
        return false;
    }
    ContentReader read(gamePath, problems);
    if (!game->is_object()) {
        read.Fail("", "must be an object with \"levels\"");
        return false;
    }
    read.CheckKeys(*game, content_keys::kGame);
    const std::size_t before = problems.size();
    const std::string tutorial = read.String(*game, "tutorial", "");
    if (!tutorial.empty()) {
        if (const LevelData* level =
                LoadLevel(contentDir, tutorial, "tutorial", upgradesOk, read, problems)) {
            boot_.doesGameHaveTutorialScene = true;
            boot_.tutorialScene = level->name;
        }
    }
    const nlohmann::json* levels = read.List(*game, "levels", limits::kLevels, true);
    for (std::size_t i = 0; levels != nullptr && i < levels->size(); ++i) {
        const nlohmann::json& entry = (*levels)[i];
        const std::string where = "levels[" + std::to_string(i) + "]";
        if (!entry.is_string()) {
            read.Fail(where, "must be a file name, not " + Quote(entry));
        } else if (const LevelData* level = LoadLevel(contentDir, entry.get<std::string>(), where,
                                                      upgradesOk, read, problems)) {
            boot_.AllGameLevels.push_back({level->name});
        }
    }
    const bool levelsOk = levels != nullptr && problems.size() == before;
    if (auto gems = game->find("gems"); gems != game->end()) {
        ContentReader::Scope scope(read, "gems");
        if (!gems->is_object()) {
            read.Fail("", "must be {\"every\": wins, \"amount\": gems}");
        } else {
            read.CheckKeys(*gems, content_keys::kGems);
            gemsEvery_ = read.Int(*gems, "every", gemsEvery_, limits::kGemsEvery);
            gemReward_ = read.Int(*gems, "amount", gemReward_, limits::kGemReward);
        }
    }
    return levelsOk;
}

void GameAssets::LoadWorldMap(const std::string& path, ContentProblems& problems) {
    std::vector<std::string> names;
    for (const GameScene& scene : boot_.AllGameLevels) {
        names.push_back(scene.SceneName);
    }
    std::vector<int> keys;
    for (const auto& [key, colour] : colors_->Entries()) {
        keys.push_back(key);
    }
    ReadWorldMapData(path, names, keys, worldMap_, problems);
}

void GameAssets::LoadBoosts(const std::string& path, ContentProblems& problems) {
    std::vector<std::string> upgradeKeys;
    for (const auto& upgrade : Upgrades().All()) {
        upgradeKeys.push_back(upgrade->UpgradeString());
    }
    ReadBoostData(path, upgradeKeys, boosts_, problems);
}

bool GameAssets::Load(const std::string& contentDir, std::string& error) {
    // Every file is read even after one fails, so that one run names every problem.
    ContentProblems problems;
    const bool colorsOk = LoadColors(contentDir + "/colors.json", problems);
    // Levels name upgrades, so those come first.
    const bool upgradesOk = LoadUpgrades(contentDir + "/upgrades.json", problems);
    turretUiMaterial_ = std::make_shared<Material>("TurretUI");
    turretUiMaterial_->DeclareFloat("_HsvShift", 0.0f);
    turretUiMaterial_->DeclareFloat("_HsvSaturation", 1.0f);
    boot_.singleLoadSceneObjects = {MakeAudioManagerTemplate(), MakeHapticManagerTemplate()};
    const bool levelsOk = LoadGame(contentDir, upgradesOk, problems);
    // The optional files are looked for without opening them: a FIFO must not stall the boot
    // (the reader refuses anything but a regular file).
    std::error_code ec;
    const std::string mapPath = contentDir + "/worldmap.json";
    // The map refers to colours and levels: with either broken it would only repeat that.
    if (colorsOk && levelsOk && std::filesystem::exists(mapPath, ec)) {
        LoadWorldMap(mapPath, problems);
    }
    const std::string boostPath = contentDir + "/boosts.json";
    if (upgradesOk && std::filesystem::exists(boostPath, ec)) {
        LoadBoosts(boostPath, problems);
    }
    error = ProblemsText(problems);
    return problems.empty();
}

}  // namespace cf
