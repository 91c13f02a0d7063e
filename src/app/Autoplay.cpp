#include "app/Autoplay.h"

#include <ostream>

#include "app/GameSession.h"
#include "app/StateDump.h"
#include "arena/CubeGameplayManager.h"
#include "arena/GameplayCube.h"
#include "combat/TurretPeg.h"
#include "combat/TurretPegManager.h"
#include "core/GameManager.h"
#include "platform/Camera.h"
#include "platform/UiSelectable.h"
#include "platform/UiSystem.h"
#include "screens/UICanvasManager.h"
#include "screens/UnlockCanvas.h"

namespace cf {
namespace {

// A tap paints about this far; counting inside it finds the densest spot.
constexpr float kProbeRadius = 0.8f;
constexpr int kFramesBetweenTaps = 6;

bool IsUnowned(const GameplayCube& cube) {
    const PlayerReferencePtr& owner = cube.GameplayPlayerReference();
    return owner == nullptr || owner->IsEmpty();
}

/// The arena point with the most unowned cubes around it, on a coarse lattice of cells.
std::optional<glm::vec3> DensestSpot(const CubeGameplayManager& arena) {
    std::optional<glm::vec3> best;
    std::size_t bestCount = 0;
    for (int x = 0; x < arena.GridWidth(); x += 2) {
        for (int y = 0; y < arena.GridHeight(); y += 2) {
            const glm::vec3 p =
                arena.GetWorldPositionFromGrid(x, y) + glm::vec3(0, arena.CubeY(), 0);
            std::size_t count = 0;
            for (GameplayCube* cube : arena.GetCubesOfDistance(p, kProbeRadius)) {
                count += IsUnowned(*cube) ? 1 : 0;
            }
            if (count > bestCount) {
                bestCount = count;
                best = p;
            }
        }
    }
    if (best) {
        return best;
    }
    // Only lone stragglers are left: aim at any of them.
    for (GameplayCube* cube : arena.AllCubes()) {
        if (IsUnowned(*cube)) {
            return cube->GetTransform().Position();
        }
    }
    return std::nullopt;
}

void Tap(GameSession& session, glm::vec2 pixel) {
    Input& input = session.GetEngine().GetInput();
    input.PointerMove(pixel);
    input.PointerDown(pixel);
    input.PointerUp(pixel);
}

/// Where a queued turret can go: the first free peg.
std::optional<glm::vec3> FreePegForQueuedTurret() {
    TurretPegManager* pegs = TurretPegManager::Instance();
    if (pegs == nullptr || pegs->QueuedTurrets() == 0) {
        return std::nullopt;
    }
    for (const Ref<TurretPeg>& ref : pegs->AllPegs()) {
        if (const TurretPeg* peg = ref.Get();
            peg != nullptr && peg->AssociatedTurret() == nullptr) {
            return peg->GetTransform().Position();
        }
    }
    return std::nullopt;
}

/// Takes the first offered upgrade; true when there was one.
bool TakeOffer() {
    UICanvasManager* screens = UICanvasManager::Instance();
    UnlockCanvas* unlock = screens != nullptr ? screens->GetCanvasOfType<UnlockCanvas>() : nullptr;
    if (unlock == nullptr || !unlock->IsOfferOpen() || unlock->CurrentOffer().empty()) {
        return false;
    }
    if (UiSelectable* button = Ui().FindActivePressable(unlock->CurrentOffer().front().button)) {
        button->Press();
        return true;
    }
    return false;
}

}  // namespace

void AutoplayBot::Tick(GameSession& session) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr || game->CurrentGameState() == GameState::EndGame || --wait_ > 0) {
        return;
    }
    wait_ = kFramesBetweenTaps;
    if (game->CurrentGameState() == GameState::Color) {
        // Keeps the colour the screen offers first.
        if (UiSelectable* confirm = Ui().FindActivePressable("ConfirmColor")) {
            confirm->Press();
        }
        return;
    }
    if (TakeOffer() || game->IsPaused()) {
        return;
    }
    CubeGameplayManager* arena = CubeGameplayManager::Instance();
    Camera* camera = Camera::Main();
    if (arena == nullptr || camera == nullptr) {
        return;
    }
    std::optional<glm::vec3> target = FreePegForQueuedTurret();
    if (!target) {
        target = DensestSpot(*arena);
    }
    if (target) {
        const glm::vec3 screen = camera->WorldToScreenPoint(*target);
        Tap(session, {screen.x, screen.y});
    }
}

int RunAutoplay(GameSession& session, std::ostream& out, float maxSeconds) {
    Engine& engine = session.GetEngine();
    AutoplayBot bot;
    while (engine.GetTime().UnscaledTime() < maxSeconds) {
        session.Frame();
        GameManager* game = GameManager::Instance();
        if (game != nullptr && game->CurrentGameState() == GameState::EndGame) {
            out << BuildStateDump(session).dump() << std::endl;
            return 0;
        }
        bot.Tick(session);
    }
    out << BuildStateDump(session).dump() << std::endl;
    return 1;
}

}  // namespace cf
