#include "content/data/PieceKind.h"

#include <array>
#include <utility>

namespace cf {

namespace {

constexpr std::array<std::pair<PieceKind, std::string_view>, 11> kPieceNames{{
    {PieceKind::Bomb, "bomb"},
    {PieceKind::Roller, "roller"},
    {PieceKind::Lightning, "lightning"},
    {PieceKind::Multiplier, "multiplier"},
    {PieceKind::MultiShooter, "multiShooter"},
    {PieceKind::TimedMultiplier, "timedMultiplier"},
    {PieceKind::RocketLauncher, "rocketLauncher"},
    {PieceKind::Plane, "plane"},
    {PieceKind::PowerCube, "powerCube"},
    {PieceKind::Target, "target"},
    {PieceKind::LandingAttacker, "landingAttacker"},
}};

}  // namespace

std::string_view PieceKindName(PieceKind kind) {
    for (const auto& [k, name] : kPieceNames) {
        if (k == kind) {
            return name;
        }
    }
    return {};
}

std::optional<PieceKind> PieceKindFromName(std::string_view name) {
    for (const auto& [kind, n] : kPieceNames) {
        if (n == name) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace cf
