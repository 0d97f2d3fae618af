// Text crosses into the system as UTF-16: the layer's UTF-8 is converted at each
// wide system call, so every text and path works on a Windows of any code page.
#pragma once

#include <optional>
#include <string>

// The UTF-16 form of a UTF-8 text; none when the text is not valid UTF-8 (a path
// must not be opened under a guessed name).
std::optional<std::wstring> ToUtf16(const std::string& text);

// The UTF-8 form of length UTF-16 units; unpaired surrogates become U+FFFD.
std::string ToUtf8(const wchar_t* text, std::size_t length);
std::string ToUtf8(const std::wstring& text);
