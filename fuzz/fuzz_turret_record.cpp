// Any bytes as the turret text kept under a peg's key: read as the peg does; whatever reads
// must write back and read again to the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "combat/TurretSaveRecord.h"
#include "platform/store/Serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    cf::TurretSaveRecord record;
    std::string error;
    if (!cf::Serializer::FromJson(text, record, error)) {
        return 0;
    }
    cf::TurretSaveRecord again;
    if (!cf::Serializer::FromJson(cf::Serializer::ToJson(record), again, error) ||
        again.MaxLevel != record.MaxLevel || again.IsTurret != record.IsTurret) {
        __builtin_trap();
    }
    return 0;
}
