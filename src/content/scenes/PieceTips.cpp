#include "content/scenes/PieceTips.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/LevelData.h"
#include "content/data/PieceKind.h"
#include "content/templates/Palette.h"
#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "core/GameManager.h"
#include "core/SettingsKeys.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/PieceTip.h"

namespace cf {
namespace {

/// What a piece does, in words a player reads in a glance the first time it appears.
std::string_view PieceTipText(PieceKind kind) {
    switch (kind) {
        case PieceKind::Bomb:
            return "Bomb: shoot it to paint a big circle";
        case PieceKind::Roller:
            return "Roller: a shot through it rolls a wide stripe";
        case PieceKind::Lightning:
            return "Lightning: shoot it to set it off";
        case PieceKind::Multiplier:
            return "Multiplier: a shot through it comes out as many";
        case PieceKind::MultiShooter:
            return "Shoot it and it turns into a spinning turret";
        case PieceKind::TimedMultiplier:
            return "x2: while it is lit, shots through it double";
        case PieceKind::RocketLauncher:
            return "Rockets: they fly at cubes nobody has painted";
        case PieceKind::Plane:
            return "Plane: it dives and paints where it lands";
        case PieceKind::PowerCube:
            return "Number block: each shot takes one off, then it breaks";
        case PieceKind::Target:
            return "Target: shoot it until its number runs out";
        case PieceKind::LandingAttacker:
            break;
    }
    return "Drop-in: it paints where it lands and where it falls";
}

/// The tip's panel low on the screen, above the tutorial's hint; hidden until a tip shows.
PieceTip& MakePieceTip(Engine& engine) {
    GameObject& root = engine.CreateObject("PieceTip");
    ScreenCanvas(root, sort_order::kHudBadge);
    GameObject& panel = Child(root, "TipPanel");
    Place(panel, {0.5f, 1.0f}, {0.0f, -170.0f}, {500.0f, 56.0f});
    // Landscape: in the strip kept clear below the field.
    PlaceWide(panel, {0.5f, 1.0f}, {0.0f, -38.0f}, {500.0f, 56.0f});
    Fill(panel, kHintPanel, 20.0f, false);
    GameObject& line = Child(panel, "TipText");
    Stretch(line, 8.0f);
    Text& text = Label(line, "", 21.0f, kWhite, true);
    panel.SetActive(false);
    return root.AddComponent<PieceTip>(&panel, &text);
}

/// The tips of the level's piece kinds the player has not seen yet, each marked seen.
std::vector<std::string> UnseenPieceTips(SettingsStore& store,
                                         const std::vector<PieceKind>& kinds) {
    std::vector<std::string> tips;
    for (const PieceKind kind : kinds) {
        const std::string key = keys::TipSeen(PieceKindName(kind));
        if (!ReadStoredFlag(store, key, false)) {
            WriteStoredFlag(store, key, true);
            tips.emplace_back(PieceTipText(kind));
        }
    }
    return tips;
}

}  // namespace

void WirePieceTips(Engine& engine, const LevelData& level, GameManager& game) {
    // The tip's screen is built only when there is one to show.
    if (!level.pieces.empty()) {
        std::vector<PieceKind> kinds;
        for (const LevelPiece& piece : level.pieces) {
            kinds.push_back(piece.kind);
        }
        auto tipped = std::make_shared<bool>(false);
        game.Keep(game.OnGameStateChanged().Subscribe([&engine, kinds, tipped](GameState state) {
            if (state != GameState::InGame || *tipped) {
                return;
            }
            *tipped = true;
            if (std::vector<std::string> tips = UnseenPieceTips(engine.Settings(), kinds);
                !tips.empty()) {
                MakePieceTip(engine).Show(std::move(tips));
            }
        }));
    }
}

}  // namespace cf
