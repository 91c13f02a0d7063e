/*
 * Shortens a number by counting and cutting its decimal digits instead of dividing its value. The
 * int and float overloads only produce the digit string; the string_view overload picks the suffix
 * from its length, splits off the leading digits and decides which decimals to show.
 */
#include "economy/MoneyConverter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace cf {
namespace {

constexpr std::size_t kPlainDigits = 3;

// Reached with a group of 1 or more, since numbers of up to three digits return before a suffix is
// needed.
char GroupSuffix(std::size_t group) {
    switch (group) {
        case 1:
            return 'K';
        case 2:
            return 'M';
        case 3:
            return 'B';
        default:
            return 'X';
    }
}

}  // namespace

std::string MoneyConverter::ReturnIdleMoneyString(std::string_view moneyString, int decimalLength,
                                                  std::string_view cashString,
                                                  bool removeDecimalsIfZero) {
    std::string out(cashString);
    const std::size_t length = moneyString.size();
    if (length <= kPlainDigits) {
        out += moneyString;
        return out;
    }
    // Subtracting one keeps full groups together: "123456" gives group 1 and lead 3, so "123" and
    // K, while "1234567" gives group 2 and lead 1, so "1" and M.
    const std::size_t group = (length - 1) / 3;
    const std::size_t lead = (length - 1) % 3 + 1;
    out += moneyString.substr(0, lead);

    const std::size_t wanted = decimalLength > 0 ? static_cast<std::size_t>(decimalLength) : 0;
    // For "1234" with five decimals wanted, lead is 1 and end is min(6, 3) = 3, which gives
    // "1.23K". The length is at least 4 and lead at most 3, so end never falls below lead. A
    // negative decimalLength counts as 0.
    const std::size_t end = std::min(lead + wanted, length - 1);
    const std::string_view decimals = moneyString.substr(lead, end - lead);
    // "2000" with one decimal wanted becomes "2.0K", or "2K" with removeDecimalsIfZero.
    if (!decimals.empty()) {
        if (!removeDecimalsIfZero) {
            out += '.';
            out += decimals;
        } else if (decimals.find_first_not_of('0') != std::string_view::npos) {
            out += '.';
            std::copy_if(decimals.begin(), decimals.end(), std::back_inserter(out),
                         [](char digit) { return digit != '0'; });
        }
    }
    out += GroupSuffix(group);
    return out;
}

std::string MoneyConverter::ReturnIdleMoneyString(int moneyValue, int decimalLength,
                                                  std::string_view cashString,
                                                  bool removeDecimalsIfZero) {
    return ReturnIdleMoneyString(std::to_string(moneyValue), decimalLength, cashString,
                                 removeDecimalsIfZero);
}

std::string MoneyConverter::ReturnIdleMoneyString(float moneyValue, int decimalLength,
                                                  std::string_view cashString,
                                                  bool removeDecimalsIfZero) {
    // The largest float has 39 digits; plain fixed notation writes all of them.
    std::array<char, 64> buffer{};
    // Flooring first leaves "%.0f" nothing to round: 1999.9 is written as 1999, where the format
    // alone would give 2000.
    const int written = std::snprintf(buffer.data(), buffer.size(), "%.0f",
                                      static_cast<double>(std::floor(moneyValue)));
    // A failed conversion returns a negative count, which becomes an empty view, so the result is
    // then the prefix alone.
    std::string_view digits(buffer.data(), written > 0 ? static_cast<std::size_t>(written) : 0);
    digits = digits.substr(0, digits.find_first_of(".,"));
    return ReturnIdleMoneyString(digits, decimalLength, cashString, removeDecimalsIfZero);
}

}  // namespace cf
