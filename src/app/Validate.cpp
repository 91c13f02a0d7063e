#include "app/Validate.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <vector>

#include "content/data/ColorVision.h"
#include "content/data/GameAssets.h"
#include "content/wiring/GameContent.h"
#include "platform/engine/Engine.h"

namespace cf {
namespace {

std::string Figure(float difference) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", difference);
    return text;
}

PaletteColor Drawn(const GameplayPlayerReference& reference, std::string name) {
    const std::optional<glm::vec4> block =
        reference.BlockMaterial() != nullptr
            ? reference.BlockMaterial()->GetColor(Material::kBaseColor)
            : std::nullopt;
    const glm::vec4 ui = reference.UIColor();
    return {std::move(name), glm::vec3(block.value_or(glm::vec4(1.0f))), glm::vec3(ui)};
}

/// Every colour can be the player's and any other a rival's, and the neutral one lies between
/// them all: each pair must stay apart under the simulated deficiencies.
bool CheckColorVision(const GameAssets& assets, const std::string& contentDir, std::ostream& out) {
    std::vector<PaletteColor> colors = {Drawn(*assets.Neutral(), "the neutral colour")};
    for (const auto& [key, reference] : assets.Colors()->Entries()) {
        colors.push_back(Drawn(*reference, reference->GetMaterial() != nullptr
                                               ? reference->GetMaterial()->Name()
                                               : "colour " + std::to_string(key)));
    }
    const PaletteVisionReport report = CheckPaletteVision(colors);
    const std::string file = contentDir + "/colors.json";
    for (const PaletteVisionReport::Pair& pair : report.tooClose) {
        out << file << ": " << pair.first << " and " << pair.second << " (" << pair.use
            << ") differ by " << Figure(pair.difference) << " under simulated "
            << ColorVisionName(pair.vision) << ", under the " << Figure(kMinColorDifference)
            << " that keeps them apart\n";
    }
    if (report.tooClose.empty() && colors.size() > 1) {
        const PaletteVisionReport::Pair& c = report.closest;
        out << file << ": colour check passed: the closest pair, " << c.first << " and " << c.second
            << " (" << c.use << ") under simulated " << ColorVisionName(c.vision) << ", differ by "
            << Figure(c.difference) << " (at least " << Figure(kMinColorDifference) << ")\n";
    }
    return report.tooClose.empty();
}

}  // namespace

int RunValidate(const std::string& contentDir, std::ostream& out) {
    Engine engine;
    std::string error;
    if (!RegisterGameContent(engine, contentDir, error)) {
        out << error << "\n";
        return 1;
    }
    const GameAssets& assets = Assets();
    if (!CheckColorVision(assets, contentDir, out)) {
        return 1;
    }
    out << contentDir << ": " << assets.Boot().AllGameLevels.size() << " levels"
        << (assets.Boot().doesGameHaveTutorialScene ? " and the tutorial" : "")
        << (assets.WorldMap().regions.empty()
                ? ""
                : " in " + std::to_string(assets.WorldMap().regions.size()) + " regions")
        << ", no problems\n";
    return 0;
}

}  // namespace cf
