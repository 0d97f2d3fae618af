// Window and control styles, as dialog templates state them.
#pragma once

#include "types.h"

// Bit values that are combined with OR into one style word. The low bits are read per control
// class, so one number can recur: 0x80 is DS_MODALFRAME, SS_NOPREFIX and ES_AUTOHSCROLL.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;

constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_ICON = 0x03;
// The static's kind is a number within these bits, not a flag: 0x83 & 0x1F gives 0x03, SS_ICON.
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD SS_NOPREFIX = 0x80;

constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_TYPEMASK = 0x0F;

constexpr DWORD ES_AUTOHSCROLL = 0x80;

constexpr DWORD CBS_DROPDOWNLIST = 0x03;
