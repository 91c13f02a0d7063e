/*
 * Flattens a turret upgrade into plain values and moves them to and from JSON; templates go in by
 * name, and the peg finds them again in the upgrade library.
 */
#include "combat/TurretSaveRecord.h"

#include <nlohmann/json.hpp>

#include "economy/ScriptableTurretUpgrade.h"
#include "platform/store/Serializer.h"

namespace cf {

// The values are positional and must follow the struct's declaration order; two swapped strings
// would still compile.
TurretSaveRecord TurretSaveRecord::From(const ScriptableTurretUpgrade& upgrade) {
    return TurretSaveRecord{
        upgrade.UpgradeString(), upgrade.UITemplate().Name(),     upgrade.IsTurret(),
        upgrade.MaxLevel(),      upgrade.TurretTemplate().Name(), upgrade.TurretDisplaySprite()};
}

// The JSON library finds this pair by argument-dependent lookup, so both functions must stay in
// the record's namespace.
void to_json(nlohmann::json& json, const TurretSaveRecord& record) {
    json = nlohmann::json{{"UpgradeString", record.UpgradeString},
                          {"UITemplate", record.UITemplate},
                          {"IsTurret", record.IsTurret},
                          {"MaxLevel", record.MaxLevel},
                          {"TurretTemplate", record.TurretTemplate},
                          {"TurretDisplaySprite", record.TurretDisplaySprite}};
}

// The keys must match those written above. Renaming one in both places would still lose that value
// from records already stored.
void from_json(const nlohmann::json& json, TurretSaveRecord& record) {
    Serializer::ReadField(json, "UpgradeString", record.UpgradeString);
    Serializer::ReadField(json, "UITemplate", record.UITemplate);
    Serializer::ReadField(json, "IsTurret", record.IsTurret);
    Serializer::ReadField(json, "MaxLevel", record.MaxLevel);
    Serializer::ReadField(json, "TurretTemplate", record.TurretTemplate);
    Serializer::ReadField(json, "TurretDisplaySprite", record.TurretDisplaySprite);
}

}  // namespace cf
