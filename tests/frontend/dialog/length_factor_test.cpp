/*
 * Checks the length factor text in two ways: against literal texts for chosen intervals, then for
 * each selection against a value computed here with std::pow. The second test also collects the
 * parsed factors by signed interval, so that after the loops it can compare neighbours.
 */
#include "length_factor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>

namespace {

struct FactorRow {
    int semitones;
    int cents;
    bool lower;
    // Compared as a string, so trailing zeros count: "1.000" and "1" differ.
    const char* text;
};

TEST(LengthFactor, TellingRows)
{
    const FactorRow rows[] = {
        {0, 0, false, "1.000"},  {0, 0, true, "1.000"},   {0, 75, false, "0.958"},
        {1, 0, false, "0.944"},  {1, 0, true, "1.059"},   {1, 50, true, "1.091"},
        {7, 0, false, "0.667"},  {7, 0, true, "1.498"},   {12, 0, false, "0.500"},
        {12, 0, true, "2.000"},  {12, 75, false, "0.479"}, {12, 75, true, "2.089"},
        {1, 25, false, "0.930"},
    };
    for (const FactorRow& row : rows)
        EXPECT_EQ(LengthFactorText(row.semitones, row.cents, row.lower).str(), row.text)
            << row.semitones << " semitones, " << row.cents << " cents, lower " << row.lower;
}

// Every selection gives a five-character text that the tool accepts, and the
// rounded base gives the same text as the exact twelfth root of one half. The
// 103 intervals (0 raised and 0 lowered are one) give 103 factors, shorter the
// higher the interval.
TEST(LengthFactor, AllSelections)
{
    std::map<int, double> byCentsRaised;
    for (int semitones = 0; semitones <= 12; ++semitones)
        for (int cents = 0; cents <= 75; cents += 25)
            for (bool lower : {false, true}) {
                const std::string text = LengthFactorText(semitones, cents, lower).str();
                ASSERT_EQ(text.size(), 5u) << text;
                const double value = std::strtod(text.c_str(), nullptr);
                EXPECT_GE(value, 0.2) << text;
                EXPECT_LE(value, 5.0) << text;
                // Rounding cannot hide the smallest raise: 25 cents gives 0.986, still below 1.
                EXPECT_EQ(value < 1.0, !lower && (semitones || cents)) << text;

                // Lowering negates the exponent: 1 semitone and 50 cents lowered is the base to
                // the power -1.5, about 1.0905, printed as 1.091.
                const int sign = lower ? -1 : 1;
                char exact[16];
                std::snprintf(exact, sizeof exact, "%5.3f",
                              std::pow(std::pow(2.0, -1.0 / 12), sign * (semitones + cents / 100.0)));
                EXPECT_EQ(text, exact);

                // Keys are cents, raising positive, from -1275 to 1275. emplace keeps the first
                // entry, so a repeated key is compared with it.
                const auto [at, added] = byCentsRaised.emplace(sign * (semitones * 100 + cents), value);
                EXPECT_TRUE(added || at->second == value) << text << " for the interval 0";
            }
    ASSERT_EQ(byCentsRaised.size(), 103u);
    // Starts at the second entry so that std::prev is valid.
    for (auto higher = std::next(byCentsRaised.begin()); higher != byCentsRaised.end(); ++higher)
        EXPECT_LT(higher->second, std::prev(higher)->second) << higher->first << " cents raised";
}

} // namespace
