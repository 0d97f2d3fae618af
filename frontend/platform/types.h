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

// Opaque handles. A window handle stands for one live toolkit widget; icons are
// resource entries that live as long as the program.
struct HWND__;
using HWND = HWND__*;
struct IconResource;
using HICON = const IconResource*;
using HCURSOR = HICON;
struct HDC__;
using HDC = HDC__*;
// Files dropped on a window, as WM_DROPFILES carries them (drop_files.h).
struct HDROP__;
using HDROP = HDROP__*;

constexpr int IDC_STATIC = -1;

// A rectangle in pixels or dialog units; right and bottom lie just outside.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

// A point in pixels.
struct POINT {
    int x = 0;
    int y = 0;
};

// The header of a notification a control sends its dialog.
struct NMHDR {
    HWND hwndFrom;
    UINT idFrom;
    UINT code;
};

// One input message as the dialog's key filter sees it.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
