#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace cf {

class ScriptableTurretUpgrade;

/// The text form of a turret upgrade kept under a peg's key: the asset's values, with its
/// templates by name.
struct TurretSaveRecord {
    std::string UpgradeString;
    std::string UITemplate;
    bool IsTurret = true;
    int MaxLevel = 0;
    std::string TurretTemplate;
    std::string TurretDisplaySprite;

    static TurretSaveRecord From(const ScriptableTurretUpgrade& upgrade);
};

void to_json(nlohmann::json& json, const TurretSaveRecord& record);
void from_json(const nlohmann::json& json, TurretSaveRecord& record);

}  // namespace cf
