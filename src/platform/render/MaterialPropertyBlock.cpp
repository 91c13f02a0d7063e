/*
 * Lookups return nullopt for a name that was never set and log nothing, since a missing override
 * is the normal case and callers fall back to the material.
 */
#include "platform/render/MaterialPropertyBlock.h"

namespace cf {

std::optional<glm::vec4> MaterialPropertyBlock::GetColor(std::string_view name) const {
    const auto it = colors_.find(std::string(name));
    return it == colors_.end() ? std::nullopt : std::optional<glm::vec4>(it->second);
}

std::optional<float> MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const auto it = floats_.find(std::string(name));
    return it == floats_.end() ? std::nullopt : std::optional<float>(it->second);
}

}  // namespace cf
