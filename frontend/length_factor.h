// The length factor of a pitch change: a recording shortened by the factor
// plays higher by the interval, lengthened plays lower.
#pragma once

#include "cstring.h"

// pow(0.943874313, ±(semitones + cents / 100)), the sign negative when lowering.
double LengthFactor(int semitones, int cents, bool lower);

// The factor as the tool takes it: "%5.3f" as the C locale writes it, with a
// decimal point whatever the user's locale.
CString LengthFactorText(int semitones, int cents, bool lower);
