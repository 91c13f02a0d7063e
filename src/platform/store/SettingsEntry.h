#pragma once

#include <string>
#include <variant>

namespace cf {

/// The kind of value a settings key holds.
enum class SettingsType { Int, Float, String };

/// A stored value; the alternatives are in the order of `SettingsType`.
using SettingsValue = std::variant<int, float, std::string>;

/// One stored setting as the state dump lists it.
struct SettingsEntry {
    std::string key;
    SettingsValue value = 0;

    /// The kind of value held, derived from the value so the two cannot disagree.
    SettingsType Type() const { return static_cast<SettingsType>(value.index()); }
};

}  // namespace cf
