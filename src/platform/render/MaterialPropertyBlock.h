#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace cf {

/// Colour and float values that one renderer draws with in place of its materials' values,
/// so an object can show its own colour without a material of its own.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, glm::vec4 c) { colors_[std::string(name)] = c; }
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    std::optional<glm::vec4> GetColor(std::string_view name) const;
    std::optional<float> GetFloat(std::string_view name) const;
    bool IsEmpty() const { return colors_.empty() && floats_.empty(); }
    void Clear() {
        colors_.clear();
        floats_.clear();
    }

private:
    std::unordered_map<std::string, glm::vec4> colors_;
    std::unordered_map<std::string, float> floats_;
};

}  // namespace cf
