/*
 * Converts text between UTF-8 and UTF-16, measuring with a first system call and filling the
 * string with a second. ToUtf16 refuses malformed input, while ToUtf8 returns an empty text for a
 * length beyond INT_MAX.
 */
#include "utf16.h"

#include <windows.h>

#include <climits>

std::optional<std::wstring> ToUtf16(const std::string& text)
{
    // The system call fails on a length of zero, which would make an empty text look invalid.
    if (text.empty())
        return std::wstring();
    if (text.size() > INT_MAX)
        return std::nullopt;
    const int bytes = static_cast<int>(text.size());
    // An explicit length counts no NUL: the euro sign's 3 bytes give 1 unit.
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), bytes,
                                          nullptr, 0);
    if (units == 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), bytes, wide.data(), units);
    return wide;
}

std::string ToUtf8(const wchar_t* text, std::size_t length)
{
    if (length == 0 || length > INT_MAX)
        return std::string();
    const int units = static_cast<int>(length);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, units, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

std::string ToUtf8(const std::wstring& text)
{
    return ToUtf8(text.data(), text.size());
}
