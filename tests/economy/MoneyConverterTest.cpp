#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "economy/MoneyConverter.h"

namespace cf {
namespace {

struct TextCase {
    std::string amount;
    std::string text;
};

// Lengths from 1 to 16 digits, through the digit form, which alone holds amounts past the
// int range; the int form must agree wherever the amount fits.
TEST(MoneyConverter, ShowsThreeLeadingDigitsTwoDecimalsAndTheGroupLetter) {
    const TextCase cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1.00K"},
        {"1234", "1.23K"},
        {"12345", "12.34K"},
        {"123456", "123.45K"},
        {"999999", "999.99K"},
        {"1234567", "1.23M"},
        {"1000000000", "1.00B"},
        {"2147483647", "2.14B"},
        {"1000000000000", "1.00X"},
        {"1234567890123456", "1.23X"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString(c.amount, 2, "", false), c.text)
            << c.amount;
        if (c.amount.size() <= 10) {
            EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString(std::stoi(c.amount), 2, "", false),
                      c.text)
                << c.amount;
        }
    }
}

TEST(MoneyConverter, DecimalsPrefixAndZeroRemoval) {
    struct Case {
        int amount;
        int decimals;
        std::string prefix;
        bool removeZeros;
        std::string text;
    };
    const Case cases[] = {
        {1234, 2, "$", false, "$1.23K"},
        {12, 2, "$", false, "$12"},
        {1234, 0, "", false, "1K"},
        {1234, 1, "", false, "1.2K"},
        // The last digit is never a decimal.
        {1234, 3, "", false, "1.23K"},
        {1234567, 3, "", false, "1.234M"},
        {1234, -1, "", false, "1K"},
        {1000, 2, "", true, "1K"},
        {1005, 2, "", true, "1K"},
        // Mixed decimals keep the point and drop only their zeros.
        {1500, 2, "", true, "1.5K"},
        {1050, 2, "", true, "1.5K"},
        {1230, 2, "", true, "1.23K"},
        {999, 2, "", true, "999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            MoneyConverter::ReturnIdleMoneyString(c.amount, c.decimals, c.prefix, c.removeZeros),
            c.text)
            << c.amount << " decimals " << c.decimals << " removeZeros " << c.removeZeros;
    }
}

TEST(MoneyConverter, FloatFormRoundsDownBeforeFormatting) {
    struct Case {
        float amount;
        std::string text;
    };
    const Case cases[] = {
        {0.99f, "0"},
        {12.9f, "12"},
        {1000.9f, "1.00K"},
        {1999.99f, "1.99K"},
        {1234.9f, "1.23K"},
        // Truncated, never rounded up into the next group.
        {999999.0f, "999.99K"},
        // All 39 digits of the largest float are written out: three lead, "X" for the rest.
        {std::numeric_limits<float>::max(), "340.28X"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString(c.amount, 2, "", false), c.text)
            << c.amount;
    }
}

}  // namespace
}  // namespace cf
