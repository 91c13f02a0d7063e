#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cf {

/// A mark a batched cube can carry on its top face, so its colour reads by shape too. The
/// shapes differ in outline and in how much of the face they fill, so they stay apart when
/// only a few pixels wide.
enum class TopSymbol : std::uint8_t { None, Dot, Stripes, Cross, Ring, Triangle, Bars };

/// The symbols that draw something, in atlas order (layer `n - 1` holds symbol `n`).
inline constexpr int kTopSymbolCount = 6;

inline constexpr std::array<std::string_view, kTopSymbolCount + 1> kTopSymbolNames = {
    "none", "dot", "stripes", "cross", "ring", "triangle", "bars"};

inline std::string_view TopSymbolName(TopSymbol symbol) {
    return kTopSymbolNames[static_cast<std::size_t>(symbol)];
}

/// The drawn symbol called `name` ("dot", ...); nullopt for "none" or an unknown name.
inline std::optional<TopSymbol> TopSymbolByName(std::string_view name) {
    for (std::size_t i = 1; i < kTopSymbolNames.size(); ++i) {
        if (kTopSymbolNames[i] == name) {
            return static_cast<TopSymbol>(i);
        }
    }
    return std::nullopt;
}

}  // namespace cf
