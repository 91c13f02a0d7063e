#pragma once

#include <string>
#include <string_view>

namespace cf {

/// Short money text for the counters: up to three leading digits, a few digits after a point
/// and a letter per power of a thousand ("K", "M", "B", then "X" from a million million up).
/// Digits beyond those shown are cut off, never rounded.
class MoneyConverter {
public:
    MoneyConverter() = delete;

    /// `moneyString` holds the digits of a whole number, most significant first. At most
    /// `decimalLength` digits follow the point, and the string's last digit never does.
    /// `cashString` goes in front. With `removeDecimalsIfZero`, shown decimals that are all
    /// "0" are dropped with their point, and otherwise only their "0" digits are dropped.
    static std::string ReturnIdleMoneyString(std::string_view moneyString, int decimalLength,
                                             std::string_view cashString,
                                             bool removeDecimalsIfZero);
    static std::string ReturnIdleMoneyString(int moneyValue, int decimalLength,
                                             std::string_view cashString,
                                             bool removeDecimalsIfZero);
    /// Rounds down to a whole number first.
    static std::string ReturnIdleMoneyString(float moneyValue, int decimalLength,
                                             std::string_view cashString,
                                             bool removeDecimalsIfZero);
};

}  // namespace cf
