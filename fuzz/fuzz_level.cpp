// Any bytes as a level file: the loader either reads a level inside the limits or names
// problems; it never crashes, hangs or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/data/ContentLimits.h"
#include "content/data/LevelData.h"
#include "platform/store/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<nlohmann::json> json = cf::ParseJsonText(text, error);
    if (!json) {
        return 0;
    }
    cf::LevelData level;
    cf::ContentProblems problems;
    if (!cf::ReadLevelJson("level.json", *json, level, problems)) {
        if (problems.empty()) {
            __builtin_trap();  // refused without saying why
        }
        return 0;
    }
    if (level.rows < cf::limits::kLayoutRows.min || level.rows > cf::limits::kLayoutRows.max ||
        level.columns > cf::limits::kLayoutColumns.max) {
        __builtin_trap();
    }
    for (const cf::LevelPiece& piece : level.pieces) {
        // Every placed piece lies on the layout.
        (void)level.At(piece.cell.x, piece.cell.y);
    }
    for (const cf::LevelTurret& turret : level.turrets) {
        (void)level.At(turret.cell.x, turret.cell.y);
    }
    return 0;
}
