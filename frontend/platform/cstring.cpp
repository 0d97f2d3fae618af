/*
 * Formats text in two passes and loads string resources.
 */
#include "cstring.h"

#include "resources.h"

#include <cstdarg>
#include <cstdio>

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Measuring uses up args, so writing needs its own copy.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        m_text.clear();
        return;
    }
    // Built apart from m_text, which the arguments may point into; the extra byte takes the
    // terminator.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.pop_back();
    m_text = std::move(text);
}

bool CString::LoadString(unsigned id)
{
    m_text = FindString(id);
    return !m_text.empty();
}
