#pragma once
// The command line's two number forms. Both ignore the locale and accept
// decimal digits only: no "inf", "nan" or hexadecimal forms.

#include <optional>
#include <string_view>

// Leading white space is skipped, then the longest leading part of the form
// [sign] digits [. [digits]] [e|E [sign] digits] (or [sign] . digits ...) is
// converted, correctly rounded; the rest is ignored. No such part gives 0.
// A value beyond a double's range gives an infinity of its sign, one below
// the smallest subnormal a zero.
double ParseDecimalNumber(std::string_view text);

// Leading white space is skipped, then an optional sign and the decimal
// digits up to the first other character; no digits give 0. Empty when the
// value does not fit an int.
std::optional<int> ParseDecimalInteger(std::string_view text);
