// Plain value types and dialog result codes shared by the layer and the front end.
#pragma once

#include <cstdint>

using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using LPARAM = std::intptr_t;
using WPARAM = std::uintptr_t;
using LRESULT = std::intptr_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Dialog and message box results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
