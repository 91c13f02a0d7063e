#include "content/templates/PieceTemplates.h"

#include "content/templates/PowerupTemplates.h"

namespace cf {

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
