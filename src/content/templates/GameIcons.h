#pragma once

namespace cf {

class IconLibrary;

/// Adds the game's pictures: one per upgrade key, turret, special shot and currency, under the
/// sprite names the templates and the data use.
void AddGameIcons(IconLibrary& icons);

}  // namespace cf
