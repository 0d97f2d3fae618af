/*
 * Parses by hand in 64 bits, so the 32-bit range is checked before the value is narrowed to long.
 */
#include "progress_value.h"

#include <cctype>
#include <cstdint>

long ReadProgressValue(const char* text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (std::isspace(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (!std::isdigit(*p))
        return 0;
    // Reading stops as soon as the magnitude is past every 32-bit long.
    constexpr std::int64_t kLimit = INT32_MAX;
    std::int64_t magnitude = 0;
    for (; std::isdigit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > kLimit + 1)
            return 0;
    }
    // 2147483648 gets through the loop because -2147483648 fits; without the minus sign it is out
    // of range and gives 0.
    if (!negative && magnitude > kLimit)
        return 0;
    return static_cast<long>(negative ? -magnitude : magnitude);
}
