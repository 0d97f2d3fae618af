// Message, notification and command numbers the front end and the layer share.
#pragma once

#include "types.h"

// Window messages.
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_DROPFILES = 0x0233;

// Notification codes.
constexpr UINT BN_CLICKED = 0;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);
constexpr LRESULT CDRF_DODEFAULT = 0;

// System commands. The system uses the low four bits of a WM_SYSCOMMAND's
// wParam itself; a command is compared under SC_COMMAND_MASK.
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_COMMAND_MASK = 0xFFF0;

// WM_SETICON kinds.
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

// Virtual keys the layer reports in key messages (letters and digits are their
// upper-case ASCII codes).
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_F4 = 0x73;

// Menu item kinds.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;

// System metrics.
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;

// Show command of the shell's open.
constexpr int SW_SHOW = 5;

// A WM_COMMAND's wParam: control id in the low word, notification in the high.
constexpr WPARAM MAKEWPARAM(UINT low, UINT high)
{
    return static_cast<WPARAM>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}

// The two halves of a WM_COMMAND's wParam.
constexpr UINT LOWORD(WPARAM value)
{
    return static_cast<UINT>(value & 0xFFFFu);
}
constexpr UINT HIWORD(WPARAM value)
{
    return static_cast<UINT>((value >> 16) & 0xFFFFu);
}
