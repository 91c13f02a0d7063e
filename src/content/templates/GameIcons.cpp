#include "content/templates/GameIcons.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "content/templates/Palette.h"
#include "platform/ui/IconLibrary.h"

namespace cf {
namespace {

IconPart Box(glm::vec2 center, glm::vec2 size, glm::vec4 color, float rounding = 0.0f,
             float rotation = 0.0f) {
    return {.shape = UiShape::Box,
            .center = center,
            .size = size,
            .rotation = rotation,
            .rounding = rounding,
            .color = color};
}

IconPart Dot(glm::vec2 center, float diameter, glm::vec4 color) {
    return Box(center, glm::vec2(diameter), color, 0.5f * diameter);
}

IconPart Ring(glm::vec2 center, float diameter, float width, glm::vec4 color) {
    return {.shape = UiShape::Ring,
            .center = center,
            .size = glm::vec2(diameter),
            .rounding = width,
            .color = color};
}

IconPart Tip(glm::vec2 center, glm::vec2 size, float rotation, glm::vec4 color) {
    return {.shape = UiShape::Triangle,
            .center = center,
            .size = size,
            .rotation = rotation,
            .color = color};
}

/// A turret seen from above and in front: the base, the barrels and the dome.
std::vector<IconPart> Turret(std::vector<float> barrels) {
    std::vector<IconPart> parts{Box({0.5f, 0.78f}, {0.74f, 0.20f}, kInk, 0.08f)};
    for (float x : barrels) {
        parts.push_back(Box({x, 0.30f}, {0.16f, 0.46f}, kShade, 0.06f));
    }
    parts.push_back(Dot({0.5f, 0.58f}, 0.46f, kWhite));
    parts.push_back(Dot({0.42f, 0.50f}, 0.12f, kSoft));
    return parts;
}

/// Five points round a filled middle; the image's colour tints it.
std::vector<IconPart> Star() {
    std::vector<IconPart> parts;
    for (int i = 0; i < 5; ++i) {
        const float turn = glm::radians(72.0f * static_cast<float>(i));
        parts.push_back(Tip({0.5f + 0.25f * std::sin(turn), 0.52f - 0.25f * std::cos(turn)},
                            {0.30f, 0.46f}, 72.0f * static_cast<float>(i), kWhite));
    }
    parts.push_back(Dot({0.5f, 0.52f}, 0.40f, kWhite));
    return parts;
}

}  // namespace

void AddGameIcons(IconLibrary& icons) {
    // Level upgrades.
    icons.Add("SpeedUpgrade", {Box({0.64f, 0.5f}, {0.42f, 0.30f}, kWhite, 0.15f),
                               Box({0.27f, 0.34f}, {0.26f, 0.07f}, kSoft, 0.035f),
                               Box({0.21f, 0.50f}, {0.30f, 0.07f}, kSoft, 0.035f),
                               Box({0.27f, 0.66f}, {0.26f, 0.07f}, kSoft, 0.035f)});
    icons.Add("ChargeUpgrade", {Tip({0.58f, 0.36f}, {0.38f, 0.58f}, 195.0f, kWhite),
                                Tip({0.42f, 0.64f}, {0.38f, 0.58f}, 15.0f, kWhite)});
    icons.Add("TouchSizeUpgrade",
              {Ring({0.5f, 0.5f}, 0.92f, 0.06f, kSoft), Ring({0.5f, 0.5f}, 0.60f, 0.08f, kWhite),
               Dot({0.5f, 0.5f}, 0.22f, kWhite)});
    icons.Add("IncomeUpgrade",
              {Box({0.5f, 0.80f}, {0.70f, 0.16f}, kGoldEdge, 0.08f),
               Box({0.5f, 0.68f}, {0.70f, 0.16f}, kGold, 0.08f), Dot({0.5f, 0.38f}, 0.50f, kGold),
               Ring({0.5f, 0.38f}, 0.34f, 0.05f, kGoldEdge)});
    // Turrets, under the names the upgrade data gives them.
    icons.Add("BasicTurret", Turret({0.5f}));
    icons.Add("TwinTurret", Turret({0.38f, 0.62f}));
    std::vector<IconPart> bouncer = Turret({0.5f});
    bouncer.push_back(Ring({0.5f, 0.58f}, 0.70f, 0.05f, kSoft));
    icons.Add("BouncerTurret", std::move(bouncer));
    // Special shots.
    icons.Add("Shotgun",
              {Box({0.5f, 0.74f}, {0.18f, 0.40f}, kWhite, 0.06f), Dot({0.5f, 0.30f}, 0.16f, kWhite),
               Dot({0.26f, 0.38f}, 0.14f, kSoft), Dot({0.74f, 0.38f}, 0.14f, kSoft),
               Dot({0.36f, 0.16f}, 0.12f, kSoft), Dot({0.64f, 0.16f}, 0.12f, kSoft)});
    icons.Add("Triple", {Box({0.26f, 0.5f}, {0.16f, 0.62f}, kWhite, 0.08f),
                         Box({0.5f, 0.5f}, {0.16f, 0.62f}, kWhite, 0.08f),
                         Box({0.74f, 0.5f}, {0.16f, 0.62f}, kWhite, 0.08f)});
    icons.Add(
        "Sniper",
        {Ring({0.5f, 0.5f}, 0.80f, 0.07f, kWhite), Box({0.5f, 0.16f}, {0.07f, 0.26f}, kWhite),
         Box({0.5f, 0.84f}, {0.07f, 0.26f}, kWhite), Box({0.16f, 0.5f}, {0.26f, 0.07f}, kWhite),
         Box({0.84f, 0.5f}, {0.26f, 0.07f}, kWhite), Dot({0.5f, 0.5f}, 0.12f, kWhite)});
    // The settings, dark on the light panel.
    icons.Add("Vibration", {Box({0.5f, 0.5f}, {0.38f, 0.66f}, kInk, 0.08f),
                            Box({0.5f, 0.47f}, {0.26f, 0.44f}, kWhite, 0.03f),
                            Box({0.15f, 0.5f}, {0.07f, 0.34f}, kInk, 0.035f),
                            Box({0.85f, 0.5f}, {0.07f, 0.34f}, kInk, 0.035f)});
    icons.Add("Sound", {Box({0.24f, 0.5f}, {0.18f, 0.30f}, kInk, 0.03f),
                        Tip({0.42f, 0.5f}, {0.62f, 0.30f}, -90.0f, kInk),
                        Box({0.70f, 0.5f}, {0.07f, 0.30f}, kInk, 0.035f),
                        Box({0.84f, 0.5f}, {0.07f, 0.52f}, kInk, 0.035f)});
    icons.Add("Music", {Dot({0.36f, 0.74f}, 0.30f, kInk), Box({0.48f, 0.44f}, {0.08f, 0.62f}, kInk),
                        Box({0.64f, 0.20f}, {0.30f, 0.09f}, kInk, 0.02f, 20.0f)});
    // Four of the cubes' symbols.
    icons.Add("Patterns",
              {Dot({0.27f, 0.27f}, 0.32f, kInk), Ring({0.73f, 0.27f}, 0.34f, 0.08f, kInk),
               Tip({0.27f, 0.74f}, {0.36f, 0.32f}, 0.0f, kInk),
               Box({0.73f, 0.73f}, {0.36f, 0.09f}, kInk, 0.02f),
               Box({0.73f, 0.73f}, {0.09f, 0.36f}, kInk, 0.02f)});
    // The ring that answers a tap on the field, with a soft shadow to read on pale cubes.
    icons.Add("TapRing", {Ring({0.5f, 0.5f}, 1.0f, 0.16f, {0.0f, 0.0f, 0.0f, 0.22f}),
                          Ring({0.5f, 0.5f}, 0.92f, 0.09f, kWhite)});
    // Currencies: white and grey, tinted by the image showing them.
    icons.Add("Coin", {Dot({0.5f, 0.5f}, 1.0f, kWhite), Ring({0.5f, 0.5f}, 0.66f, 0.09f, kShade)});
    icons.Add("Star", Star());
    icons.Add("Gem", {Box({0.5f, 0.5f}, {0.70f, 0.70f}, kWhite, 0.08f, 45.0f),
                      Box({0.5f, 0.5f}, {0.36f, 0.36f}, kShade, 0.04f, 45.0f)});
}

}  // namespace cf
