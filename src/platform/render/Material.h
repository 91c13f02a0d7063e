#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/TopSymbol.h"

namespace cf {

/// A named set of colour and float parameters shared by the renderers that use it, so that a
/// change (a fade, a flash) shows on all of them at once. Parameters must be declared before
/// use; a Set or Get of an undeclared one is logged once per name and otherwise ignored.
class Material {
public:
    /// The main colour parameter most materials have.
    static constexpr std::string_view kBaseColor = "_BaseColor";

    explicit Material(std::string name);

    const std::string& Name() const { return name_; }

    /// Declares (or redeclares) a parameter with its default value.
    void DeclareFloat(std::string_view name, float defaultValue);
    void DeclareColor(std::string_view name, glm::vec4 defaultValue);
    bool HasFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const;

    void SetFloat(std::string_view name, float v);
    std::optional<float> GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, glm::vec4 c);
    std::optional<glm::vec4> GetColor(std::string_view name) const;

    /// Moves whenever any material's "_BaseColor" is declared or set, or its symbol is, so
    /// whoever keeps drawn colours knows when to look again.
    static std::uint64_t ColorRevision();

    /// The mark cubes drawn with this material carry on their top face while the renderer
    /// shows symbols; none by default.
    TopSymbol Symbol() const { return symbol_; }
    void SetSymbol(TopSymbol symbol);

    /// The "_BaseColor" parameter; white when the material has none.
    glm::vec4 MainColor() const;
    void SetMainColor(glm::vec4 c);

private:
    void ReportMissing(std::string_view kind, std::string_view name) const;

    std::string name_;
    TopSymbol symbol_ = TopSymbol::None;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, glm::vec4> colors_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace cf
