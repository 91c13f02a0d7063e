#pragma once

#include "content/data/PieceKind.h"
#include "content/data/PieceOptions.h"
#include "platform/scene/Template.h"

namespace cf {

/// A piece standing on the ground at its root: a powerup (`PowerupTemplates.h`), or one of the
/// pieces below. The power cube is a wall projectiles bounce off; a plane flies along its
/// forward axis from wherever it is placed.
Template MakePieceTemplate(PieceKind kind, const PieceOptions& options = {});

// One builder per piece kind that shoots or is shot, and the rocket the launcher lobs.
Template RocketLauncherTemplate(float interval);
Template PlaneTemplate();
Template PowerCubeTemplate(int hits);
Template TargetTemplate(float maxHealth);
Template LandingAttackerTemplate(float maxHealth);

/// The rocket a launcher lobs: nose, body, fins and a looping exhaust.
Template MakeRocketTemplate();

}  // namespace cf
