#include "content/templates/SpecialShotTemplates.h"

#include "content/templates/CombatTemplates.h"
#include "content/templates/Palette.h"
#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace cf {

/// The special shot's projectiles, each named apart so that its pool is its own.
std::map<SpecialShotType, Template> MakeSpecialProjectiles() {
    ProjectileLook bouncy;
    bouncy.name = "BouncyShot";
    ProjectileLook roller;
    roller.name = "RollerShot";
    ProjectileLook heavy;
    heavy.name = "HeavyShot";
    heavy.radius *= 2.0f;
    heavy.trailWidth *= 2.0f;
    return {{SpecialShotType::Shotgun, MakeProjectileTemplate(bouncy, ProjectileKind::Bouncy)},
            {SpecialShotType::Triple, MakeProjectileTemplate(roller, ProjectileKind::FatRoller)},
            {SpecialShotType::Sniper, MakeProjectileTemplate(heavy, ProjectileKind::Plain)}};
}

/// A line under the HUD naming the level's special shot once it is chosen.
Text& MakeSpecialShotBadge(Engine& engine) {
    GameObject& root = engine.CreateObject("SpecialShotBadge");
    ScreenCanvas(root, sort_order::kHudBadge);
    // A pill of its own at the left under the HUD: the coin counters hang at the right, and
    // the pill keeps the text readable under a screen's dim.
    GameObject& pill = Child(root, "SpecialShotPill");
    Place(pill, {0.0f, 0.0f}, {16.0f, 176.0f}, {330.0f, 38.0f}, {0.0f, 0.0f});
    // Landscape: under the settings button, left of the meter's caption.
    PlaceWide(pill, {0.5f, 0.0f}, {8.0f - 0.5f * kLandscapeBox.x, 88.0f}, {250.0f, 38.0f},
              {0.0f, 0.0f});
    Fill(pill, kPill, 19.0f, false);
    GameObject& line = Child(pill, "SpecialShotText");
    Stretch(line);
    Text& text = Label(line, "", 18.0f, kInk, true);
    root.SetActive(false);
    return text;
}

}  // namespace cf
