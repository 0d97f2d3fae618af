/*
 * Parses numbers by moving an index over a string_view, testing the bound before each character,
 * so the text needs no terminating null. The floating-point parser marks out the longest valid
 * number, lets std::from_chars convert that span and settles out-of-range results itself; the
 * integer parser accumulates digits directly. Neither tells its caller that trailing text was
 * ignored.
 */
#include "console/number_parse.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace {

// White space as the C locale defines it.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipSpace(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

}  // namespace

double ParseDecimalNumber(std::string_view text)
{
    std::size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissaBegin = i;
    const std::size_t integerEnd = SkipDigits(text, i);
    std::size_t end = integerEnd;
    std::size_t fractionEnd = integerEnd;
    if (end < text.size() && text[end] == '.') {
        fractionEnd = SkipDigits(text, end + 1);
        end = fractionEnd;
    }
    // Leaves out the point itself: "1.25" has integerEnd 1 and fractionEnd 4, so 2 digits; "1."
    // gives 0. Without a point both ends are equal, and the test keeps the unsigned subtraction
    // from wrapping.
    const std::size_t fractionDigits = fractionEnd > integerEnd ? fractionEnd - integerEnd - 1 : 0;
    if (integerEnd == mantissaBegin && fractionDigits == 0)
        return 0.0;

    // The exponent counts only with at least one digit after the letter.
    std::int64_t exponent = 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t e = end + 1;
        bool exponentNegative = false;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            exponentNegative = text[e] == '-';
            ++e;
        }
        const std::size_t exponentEnd = SkipDigits(text, e);
        if (exponentEnd > e) {
            for (std::size_t k = e; k < exponentEnd; ++k) {
                // Further digits are dropped once the value reaches 1000000000, so it stays below
                // 10^10 and an exponent of any length cannot overflow.
                if (exponent < 1000000000)
                    exponent = exponent * 10 + (text[k] - '0');
            }
            if (exponentNegative)
                exponent = -exponent;
            // Moved only when exponent digits exist: for "2e+" the span ends before the letter and
            // converts as 2.
            end = exponentEnd;
        }
    }

    // from_chars takes no leading '+'; the sign is applied afterwards.
    const std::string_view number = text.substr(mantissaBegin, end - mantissaBegin);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range either way: the decimal exponent of the first nonzero
        // digit tells an overflow from an underflow.
        std::size_t firstNonZero = mantissaBegin;
        while (firstNonZero < fractionEnd && (text[firstNonZero] == '0' || text[firstNonZero] == '.'))
            ++firstNonZero;
        const std::int64_t integerDigits = static_cast<std::int64_t>(integerEnd) -
                                           static_cast<std::int64_t>(firstNonZero);
        // The power of ten when the number is written as 0.d... with a nonzero first digit.
        // "12e-400" gives 2 - 400 = -398, hence zero; "0.01e400" has integerDigits 1 - 3 = -2, so
        // 400 - 2 + 1 = 399, hence infinity.
        const std::int64_t magnitude = exponent + (integerDigits > 0 ? integerDigits : integerDigits + 1);
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::optional<int> ParseDecimalInteger(std::string_view text)
{
    std::size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a magnitude; past int's range the value cannot come back.
    const std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Tested after every digit, so the next multiplication by ten cannot overflow 64 bits. The
        // limit is one above int's maximum because the most negative int has that magnitude.
        if (magnitude > limit)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Catches the one magnitude the loop lets through that fits only with a minus sign.
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}
