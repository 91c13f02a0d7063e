#include "platform/render/Material.h"

#include "platform/core/Log.h"

namespace cf {

Material::Material(std::string name) : name_(std::move(name)) {}

void Material::DeclareFloat(std::string_view name, float defaultValue) {
    floats_[std::string(name)] = defaultValue;
}

namespace {
std::uint64_t g_colorRevision = 0;
}  // namespace

std::uint64_t Material::ColorRevision() {
    return g_colorRevision;
}

void Material::DeclareColor(std::string_view name, glm::vec4 defaultValue) {
    colors_[std::string(name)] = defaultValue;
    // Only the base colour feeds MainColor, so other colours leave the counter alone.
    if (name == kBaseColor) {
        ++g_colorRevision;
    }
}

bool Material::HasFloat(std::string_view name) const {
    return floats_.find(std::string(name)) != floats_.end();
}

bool Material::HasColor(std::string_view name) const {
    return colors_.find(std::string(name)) != colors_.end();
}

void Material::SetFloat(std::string_view name, float v) {
    const auto it = floats_.find(std::string(name));
    if (it == floats_.end()) {
        ReportMissing("float", name);
        return;
    }
    it->second = v;
}

std::optional<float> Material::GetFloat(std::string_view name) const {
    const auto it = floats_.find(std::string(name));
    if (it == floats_.end()) {
        ReportMissing("float", name);
        return std::nullopt;
    }
    return it->second;
}

void Material::SetColor(std::string_view name, glm::vec4 c) {
    const auto it = colors_.find(std::string(name));
    if (it == colors_.end()) {
        ReportMissing("colour", name);
        return;
    }
    it->second = c;
    // The counter moves even when the new colour equals the old one; readers may only take it as a
    // hint to look again.
    if (name == kBaseColor) {
        ++g_colorRevision;
    }
}

std::optional<glm::vec4> Material::GetColor(std::string_view name) const {
    const auto it = colors_.find(std::string(name));
    if (it == colors_.end()) {
        ReportMissing("colour", name);
        return std::nullopt;
    }
    return it->second;
}

void Material::SetSymbol(TopSymbol symbol) {
    symbol_ = symbol;
    ++g_colorRevision;
}

// Looks the colour up directly rather than through GetColor, so a material without one falls back
// to white and logs nothing.
glm::vec4 Material::MainColor() const {
    const auto it = colors_.find(std::string(kBaseColor));
    return it == colors_.end() ? glm::vec4(1.0f) : it->second;
}

void Material::SetMainColor(glm::vec4 c) {
    SetColor(kBaseColor, c);
}

void Material::ReportMissing(std::string_view kind, std::string_view name) const {
    const std::string key = std::string(kind) + ":" + std::string(name);
    // The kind is part of the key, so a missing float and a missing colour of the same name are
    // each logged once.
    if (!reported_.insert(key).second) {
        return;
    }
    LogError("material '" + name_ + "': no " + std::string(kind) + " parameter '" +
             std::string(name) + "'");
}

}  // namespace cf
