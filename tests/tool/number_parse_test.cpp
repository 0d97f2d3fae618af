/*
 * Checks tables of texts against the exact values that ParseDecimalNumber and ParseDecimalInteger
 * must return. Both skip leading white space, ignore what follows the number and give 0 when no
 * number starts the text. They differ out of range: the first goes to an infinity or to zero, the
 * second returns an empty optional.
 */
#include "console/number_parse.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char* text;
    double value;
};

TEST(ParseDecimalNumber, TakesTheLongestLeadingNumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Range is judged on the whole value, not on the exponent: 0.01e310 has an exponent above 308
    // and is still 1e308.
    const NumberCase cases[] = {
        {"1.5", 1.5},         {"  \t\n1.5", 1.5},   {"+2", 2.0},          {"-0.25", -0.25},
        {"1.5abc", 1.5},      {"1.5.7", 1.5},       {".5", 0.5},          {"5.", 5.0},
        {"-.5", -0.5},        {"1e1", 10.0},        {"2.5E-1", 0.25},     {"1e+2x", 100.0},
        {"1e", 1.0},          {"1e+", 1.0},         {"3e-x", 3.0},        {"0.1", 0.1},
        {"1.059", 1.059},     {"", 0.0},            {"abc", 0.0},         {".", 0.0},
        {"+", 0.0},           {"-e5", 0.0},         {" ", 0.0},           {"1 2", 1.0},
        // Not numbers here: infinities, NaN and hexadecimal forms.
        {"inf", 0.0},         {"infinity", 0.0},    {"nan", 0.0},         {"-INF", 0.0},
        {"0x10", 0.0},        {"0x1p3", 0.0},
        // Beyond a double's range.
        {"1e400", inf},       {"-1e400", -inf},     {"1e-400", 0.0},      {"123456e99999999999", inf},
        {"0.000001e-330", 0.0}, {"0.01e310", 1e308},
    };
    for (const NumberCase& c : cases) {
        const double v = ParseDecimalNumber(c.text);
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check: "-e5" must give
        // a positive zero.
        EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << '"' << c.text << '"';
    }
}

TEST(ParseDecimalNumber, RoundsCorrectly)
{
    // Halfway and near-halfway cases between neighbouring doubles.
    EXPECT_EQ(ParseDecimalNumber("9007199254740993"), 9007199254740992.0);
    // 9007199254740993 is 2^53 + 1, a tie that goes to the even neighbour; the digits after the
    // point break it upwards.
    EXPECT_EQ(ParseDecimalNumber("9007199254740993.0000001"), 9007199254740994.0);
    EXPECT_EQ(ParseDecimalNumber("2.2250738585072011e-308"), 2.2250738585072011e-308);
    EXPECT_EQ(ParseDecimalNumber("4.9e-324"), std::numeric_limits<double>::denorm_min());
}

struct IntegerCase {
    std::string text;
    // Empty means outside int's range; a text without digits expects 0 instead.
    std::optional<int> value;
};

TEST(ParseDecimalInteger, TakesSignAndLeadingDigits)
{
    const IntegerCase cases[] = {
        {"4", 4},
        {"  +3", 3},
        {"-2", -2},
        {"3x", 3},
        {"4.9", 4},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"0x3", 0},
        {" \v\f\r7", 7},
        {"00000000000000000000001", 1},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const IntegerCase& c : cases)
        EXPECT_EQ(ParseDecimalInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
