#include "length_factor.h"

#include <cmath>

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
    CString text;
    text.Format("%5.3f", LengthFactor(semitones, cents, lower));
    return text;
}
