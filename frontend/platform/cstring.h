// CString: the framework's text value, a byte string (UTF-8 on this platform).
#pragma once

#include <string>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(std::string text) : m_text(std::move(text)) {}

    // printf-style formatting replaces the whole text.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Replaces the text with string resource id; FALSE (and empty) when the
    // program has no such string.
    bool LoadString(unsigned id);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    operator const char*() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }

    CString& operator+=(const CString& more) { m_text += more.m_text; return *this; }
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, const char* b) { return a += CString(b); }
    friend CString operator+(const char* a, const CString& b) { return CString(a) += b; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }

private:
    std::string m_text;
};
