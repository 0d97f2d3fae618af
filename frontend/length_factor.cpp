#include "length_factor.h"

#include <charconv>
#include <cmath>
#include <string>

double LengthFactor(int semitones, int cents, bool lower)
{
    // 2^(-1/12) to nine decimals: one semitone up shortens by this much.
    constexpr double kSemitoneFactor = 0.943874313;
    const int sign = lower ? -1 : 1;
    const double exponent = sign * (semitones + cents / 100.0);
    return std::pow(kSemitoneFactor, exponent);
}

CString LengthFactorText(int semitones, int cents, bool lower)
{
    // Formatted without the C library's printf, which follows the user's numeric
    // locale: the tool reads a decimal point only.
    char digits[32];
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, LengthFactor(semitones, cents, lower),
                      std::chars_format::fixed, 3);
    std::string text(digits, end.ptr);
    if (text.size() < 5)
        text.insert(0, 5 - text.size(), ' ');
    return CString(text);
}
