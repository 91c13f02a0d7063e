#include "content/templates/PowerupTemplates.h"

#include <array>
#include <utility>

#include "content/templates/PieceTemplates.h"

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

Template MakePieceTemplate(PieceKind kind, const PieceOptions& options) {
    switch (kind) {
        case PieceKind::Bomb:
            return BombTemplate();
        case PieceKind::Roller:
            return RollerPowerupTemplate();
        case PieceKind::Lightning:
            return LightningTemplate();
        case PieceKind::Multiplier:
            return MultiplierTemplate(options.multiplyValue);
        case PieceKind::MultiShooter:
            return MultiShooterTemplate();
        case PieceKind::TimedMultiplier:
            return TimedMultiplierTemplate(options.multiplyValue);
        case PieceKind::RocketLauncher:
            return RocketLauncherTemplate(options.rocketInterval);
        case PieceKind::Plane:
            return PlaneTemplate();
        case PieceKind::PowerCube:
            return PowerCubeTemplate(options.hits);
        case PieceKind::Target:
            return TargetTemplate(options.maxHealth);
        case PieceKind::LandingAttacker:
            return LandingAttackerTemplate(options.maxHealth);
    }
    return {};
}

}  // namespace cf
