#include "app/Autoplay.h"

#include <cstdio>
#include <ostream>
#include <vector>

#include "app/GameSession.h"
#include "arena/CubeGameplayManager.h"
#include "arena/CubeNumberDetail.h"
#include "arena/GameplayCube.h"
#include "combat/PlayerController.h"
#include "combat/TurretController.h"
#include "combat/TurretPeg.h"
#include "combat/TurretPegManager.h"
#include "core/GameManager.h"
#include "core/LevelStars.h"
#include "economy/CurrencyManager.h"
#include "platform/engine/EngineSearch.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/store/JsonText.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiSystem.h"
#include "screens/PreGameCanvas.h"
#include "screens/SuccessGameCanvas.h"
#include "screens/UICanvasManager.h"
#include "screens/UnlockCanvas.h"
#include "worldmap/WorldMapFlow.h"

namespace cf {
namespace {

// About the rate a quick human taps at.
constexpr float kSecondsBetweenActions = 0.25f;
// A turret on a peg paints this far around it before its shots spread wider.
constexpr float kPegReach = 3.0f;
constexpr float kSecondsBetweenSamples = 1.0f;

/// Where a queued turret goes: the free peg with the most unowned cubes around it.
std::optional<glm::vec3> PegForQueuedTurret(const CubeGameplayManager& arena) {
    // No queued turret means no peg to look for, and the caller taps cubes instead.
    TurretPegManager* pegs = TurretPegManager::Instance();
    if (pegs == nullptr || pegs->QueuedTurrets() == 0) {
        return std::nullopt;
    }
    std::optional<glm::vec3> best;
    std::size_t bestCount = 0;
    std::vector<GameplayCube*> found;
    for (const Ref<TurretPeg>& ref : pegs->AllPegs()) {
        const TurretPeg* peg = ref.Get();
        // Pegs that are gone or already hold a turret are passed over; if none is left, the result
        // is empty.
        if (peg == nullptr || peg->AssociatedTurret() != nullptr) {
            continue;
        }
        const glm::vec3 p = peg->GetTransform().Position();
        const std::size_t count = TapSpotSearch::UnownedWithin(arena, p, kPegReach, found);
        // The first free peg is taken even when nothing around it is unowned, so a queued turret
        // still gets placed. On a tie the earlier peg stays.
        if (!best || count > bestCount) {
            best = p;
            bestCount = count;
        }
    }
    return best;
}

// Sends the whole tap between two frames, with press and release on the same pixel.
void Tap(GameSession& session, glm::vec2 pixel) {
    Input& input = session.GetEngine().GetInput();
    input.PointerMove(pixel);
    input.PointerDown(pixel);
    input.PointerUp(pixel);
}

// Gives the canvas only while its offer is open and has entries, which TakeOffer relies on when it
// takes the first one.
UnlockCanvas* OpenOffer() {
    UICanvasManager* screens = UICanvasManager::Instance();
    UnlockCanvas* unlock = screens != nullptr ? screens->GetCanvasOfType<UnlockCanvas>() : nullptr;
    return unlock != nullptr && unlock->IsOfferOpen() && !unlock->CurrentOffer().empty() ? unlock
                                                                                         : nullptr;
}

/// A player takes a new turret when one is offered, else the first upgrade.
bool TakeOffer(const UnlockCanvas& unlock) {
    const std::vector<UnlockOfferEntry> offer = unlock.CurrentOffer();
    const UnlockOfferEntry* choice = &offer.front();
    for (const UnlockOfferEntry& entry : offer) {
        if (entry.turret) {
            choice = &entry;
            break;
        }
    }
    // The entry names its button. If that button cannot be pressed yet, false makes Act try again
    // on the next tick instead of waiting out the pause.
    if (UiSelectable* button = Ui().FindActivePressable(choice->button)) {
        button->Press();
        return true;
    }
    return false;
}

/// On the pre-game screen: presses the first boost that applies and can be paid for, and
/// counts what it cost; false when there is none.
bool BuyABoost(AutoplayLevel& level) {
    UICanvasManager* screens = UICanvasManager::Instance();
    PreGameCanvas* preGame =
        screens != nullptr ? screens->GetCanvasOfType<PreGameCanvas>() : nullptr;
    CurrencyManager* currency = CurrencyManager::Instance();
    if (preGame == nullptr || currency == nullptr || !preGame->GetGameObject().ActiveSelf()) {
        return false;
    }
    const std::vector<PreGameOffer>& offers = preGame->Offers();
    for (std::size_t i = 0; i < offers.size(); ++i) {
        if (preGame->StateOf(offers[i]) != PreGameOfferState::Available) {
            continue;
        }
        UiSelectable* button = Ui().FindActivePressable("BoostButton" + std::to_string(i));
        if (button == nullptr) {
            continue;
        }
        const float cash = currency->Cash();
        const float gems = currency->Gem();
        button->Press();
        level.spent += cash - currency->Cash();
        level.gemsSpent += gems - currency->Gem();
        return true;
    }
    return false;
}

/// Between levels: a tap on the screen where no widget catches it, as the success screen asks.
void TapThrough(GameSession& session) {
    const glm::vec2 size = session.GetEngine().GetInput().ScreenSize();
    // Spots are shares of the screen, tried in order: on a 1000 by 2000 screen the first is (500,
    // 1840). If widgets cover all four, nothing is tapped this time.
    for (const glm::vec2 share : {glm::vec2(0.5f, 0.92f), glm::vec2(0.5f, 0.5f),
                                  glm::vec2(0.1f, 0.5f), glm::vec2(0.9f, 0.3f)}) {
        const glm::vec2 pixel = size * share;
        if (!Ui().IsPointerOverUi(pixel)) {
            Tap(session, pixel);
            return;
        }
    }
}

// Folds the level's name and then each cube's owner into one number, byte by byte. Every byte is
// mixed in before a multiplication, so the order of the cubes counts as well as their owners.
std::uint64_t HashOwners(const CubeGameplayManager& arena, const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](unsigned char byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (const char c : name) {
        mix(static_cast<unsigned char>(c));
    }
    for (const GameplayCube* cube : arena.AllCubes()) {
        const PlayerReferencePtr& owner = cube->GameplayPlayerReference();
        const int id = owner != nullptr ? owner->Id() : GameplayPlayerReference::kEmptyId;
        // Shifting the id out from its low byte, 258 as 2, 1, 0, 0, keeps the hash independent of
        // the machine's byte order.
        for (int shift = 0; shift < 32; shift += 8) {
            mix(static_cast<unsigned char>((static_cast<unsigned>(id) >> shift) & 0xffu));
        }
    }
    return h;
}

float HumanShare(const CubeGameplayManager& arena) {
    const CubeNumberDetail* human = arena.PlayerDetail();
    const std::size_t total = arena.AllCubes().size();
    // An arena without cubes would divide by zero, and the detail that counts unowned cubes must
    // not pass for the player's.
    if (human == nullptr || human == arena.EmptyDetail() || total == 0) {
        return 0.0f;
    }
    return static_cast<float>(human->CurrentNumber()) / static_cast<float>(total);
}

}  // namespace

float AutoplayLevel::ShareBy(CaptureSource source) const {
    // Only these three sources make up the whole, so their shares add up to 1, or are all 0 when
    // nothing was captured. With 60, 30 and 10 captures the turret share is 0.6. Captures from any
    // other source stay out of the sum.
    const int painted = captures[static_cast<int>(CaptureSource::Turret)] +
                        captures[static_cast<int>(CaptureSource::Touch)] +
                        captures[static_cast<int>(CaptureSource::Piece)];
    return painted > 0 ? static_cast<float>(captures[static_cast<int>(source)]) /
                             static_cast<float>(painted)
                       : 0.0f;
}

int AutoplayBot::Won() const {
    int won = 0;
    for (const AutoplayLevel& level : levels_) {
        won += level.won ? 1 : 0;
    }
    return won;
}

// Null before the first level and from a win until the next arena appears. The pointer goes into
// levels_, so it must not be kept across a tick that may add a record.
AutoplayLevel* AutoplayBot::Current() {
    return levelOpen_ && !levels_.empty() ? &levels_.back() : nullptr;
}

// Observes on every frame so that no change of state is missed, but acts only when the pause is
// over. The pause runs on unscaled time, so time scaling does not change the tapping rate.
void AutoplayBot::Tick(GameSession& session) {
    Observe(session);
    if (session.GetEngine().GetTime().UnscaledTime() >= nextActionAt_) {
        Act(session);
    }
}

void AutoplayBot::Observe(GameSession& session) {
    GameManager* game = GameManager::Instance();
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    if (game == nullptr || arena == nullptr) {
        return;
    }
    if (arena != arena_.Get()) {
        // A new level scene: its arena was made since the last one went.
        arena_ = Ref<CubeGameplayManager>(arena);
        Scene* scene = session.GetEngine().Scenes().ActiveScene();
        levels_.push_back({});
        levels_.back().name = scene != nullptr ? scene->Name() : "?";
        if (const CurrencyManager* currency = CurrencyManager::Instance()) {
            levels_.back().cashAtStart = currency->Cash();
            levels_.back().gemsAtStart = currency->Gem();
        }
        levelOpen_ = true;
        offerWasOpen_ = false;
        nextSampleAt_ = 0.0f;
    }
    AutoplayLevel* level = Current();
    if (level == nullptr) {
        return;
    }
    const float now = game->GameTimer();
    const bool offerOpen = OpenOffer() != nullptr;
    if (offerOpen && !offerWasOpen_) {
        ++level->offers;
        if (level->firstOffer < 0.0f) {
            level->firstOffer = now;
        }
    }
    offerWasOpen_ = offerOpen;
    if (game->CurrentGameState() == GameState::InGame && now >= nextSampleAt_) {
        level->shares.push_back({now, HumanShare(*arena)});
        nextSampleAt_ = now + kSecondsBetweenSamples;
    }
    level->seconds = now;
    if (game->CurrentGameState() == GameState::EndGame) {
        level->won = true;
        level->shares.push_back({now, HumanShare(*arena)});
        for (int s = 0; s < kCaptureSourceCount; ++s) {
            level->captures[static_cast<std::size_t>(s)] =
                arena->CapturesBy(static_cast<CaptureSource>(s));
        }
        level->turrets = static_cast<int>(arena->AllTurrets().size());
        if (const LevelStars* stars = LevelStars::Instance()) {
            level->stars = stars->Earned();
        }
        UICanvasManager* screens = UICanvasManager::Instance();
        if (const SuccessGameCanvas* success =
                screens != nullptr ? screens->GetCanvasOfType<SuccessGameCanvas>() : nullptr) {
            level->earned = static_cast<float>(success->RewardBase());
            level->gemsEarned = static_cast<float>(success->GemReward());
        }
        level->ownersHash = HashOwners(*arena, level->name);
        levelOpen_ = false;
    }
}

void AutoplayBot::Act(GameSession& session) {
    Engine& engine = session.GetEngine();
    GameManager* game = GameManager::Instance();
    AutoplayLevel* level = Current();
    bool acted = false;
    if (game == nullptr || level == nullptr) {
        // Between levels: the success screen and the world map after it.
        if (game != nullptr || engine.FindObjectOfType<WorldMapFlow>() != nullptr) {
            // A won campaign waits on the map for its restart, as a player presses it.
            if (UiSelectable* restart = Ui().FindActivePressable("RestartButton")) {
                restart->Press();
            } else {
                TapThrough(session);
            }
            acted = true;
        }
    } else if (game->CurrentGameState() == GameState::Color) {
        // Before play: keeps the colour the screen offers first, buys boosts only when told
        // to, and takes the first special shot offered.
        acted = buysBoosts_ && BuyABoost(*level);
        for (const char* name : {"ConfirmColor", "PlayButton", "SpecialTurret0"}) {
            if (acted) {
                break;
            }
            if (UiSelectable* button = Ui().FindActivePressable(name)) {
                button->Press();
                acted = true;
            }
        }
    } else if (const UnlockCanvas* unlock = OpenOffer()) {
        acted = TakeOffer(*unlock);
    } else if (!game->IsPaused() && game->CurrentGameState() == GameState::InGame) {
        CubeGameplayManager* arena = CubeGameplayManager::Instance();
        Camera* camera = Camera::Main();
        if (arena != nullptr && camera != nullptr) {
            std::optional<glm::vec3> target = PegForQueuedTurret(*arena);
            if (!target) {
                if (!touch_) {
                    touch_ = engine.FindObjectOfType<PlayerController>();
                }
                const PlayerController* touch = touch_.Get();
                const float reach =
                    touch == nullptr ? PlayerController::ClickSizeForLevel(0) : touch->ClickSize();
                target = tapSpots_.Best(*arena, reach);
            }
            if (target) {
                const glm::vec3 screen = camera->WorldToScreenPoint(*target);
                Tap(session, {screen.x, screen.y});
                acted = true;
            }
        }
    }
    if (acted) {
        if (level != nullptr) {
            ++level->taps;
        }
        nextActionAt_ = engine.GetTime().UnscaledTime() + kSecondsBetweenActions;
    }
}

std::string AutoplayLevelLine(int index, const AutoplayLevel& level) {
    char line[512];
    std::snprintf(
        line, sizeof line,
        "level %d %s %s seconds=%.2f taps=%d offers=%d turrets=%d firstOffer=%.2f "
        "turretShare=%.3f touchShare=%.3f pieceShare=%.3f stars=%d earned=%.0f spent=%.0f "
        "cash=%.0f gemsEarned=%.0f gemsSpent=%.0f gems=%.0f",
        index, level.name.c_str(), level.won ? "won" : "unfinished", level.seconds, level.taps,
        level.offers, level.turrets, level.firstOffer, level.ShareBy(CaptureSource::Turret),
        level.ShareBy(CaptureSource::Touch), level.ShareBy(CaptureSource::Piece), level.stars,
        level.earned, level.spent, level.cashAtStart - level.spent + level.earned, level.gemsEarned,
        level.gemsSpent, level.gemsAtStart - level.gemsSpent + level.gemsEarned);
    return line;
}

int RunAutoplay(GameSession& session, std::ostream& out, int levels, std::ostream* trace,
                float maxSecondsPerLevel, bool buyBoosts) {
    Engine& engine = session.GetEngine();
    AutoplayBot bot;
    bot.SetBuysBoosts(buyBoosts);
    std::size_t printed = 0;
    std::uint64_t hash = 1469598103934665603ull;
    auto report = [&](const AutoplayLevel& level) {
        ++printed;
        out << AutoplayLevelLine(static_cast<int>(printed), level) << std::endl;
        if (trace != nullptr) {
            for (const glm::vec2 sample : level.shares) {
                *trace << printed << ',' << level.name << ',' << sample.x << ',' << sample.y
                       << '\n';
            }
        }
        hash = (hash ^ level.ownersHash) * 1099511628211ull;
    };
    bool stuck = false;
    while (bot.Won() < levels) {
        session.Frame();
        bot.Tick(session);
        const std::vector<AutoplayLevel>& played = bot.Levels();
        while (printed < played.size() && played[printed].won) {
            report(played[printed]);
            bot.ReleaseSamples(printed - 1);
        }
        if (!played.empty() && !played.back().won && played.back().seconds >= maxSecondsPerLevel) {
            stuck = true;
            break;
        }
        if (played.empty() && engine.GetTime().UnscaledTime() >= maxSecondsPerLevel) {
            stuck = true;
            break;
        }
    }
    if (stuck) {
        if (!bot.Levels().empty()) {
            out << AutoplayLevelLine(static_cast<int>(printed + 1), bot.Levels().back())
                << std::endl;
        }
        out << "autoplay: no win within " << maxSecondsPerLevel << " s of play" << std::endl;
    }
    char hex[32];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    out << "hash " << hex << std::endl;
    return stuck ? 1 : 0;
}

}  // namespace cf
