// Message map macros: a class declares its map with DECLARE_MESSAGE_MAP and
// lists its handlers between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP. Messages a
// map does not name go to its base class's map, then to the default processing.
#pragma once

#include "wnd.h"

#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const MessageMap* GetThisMessageMap();               \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                  \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap()                             \
    {                                                                           \
        using ThisClass [[maybe_unused]] = theClass;                                           \
        using TheBaseClass = baseClass;                                         \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                               \
            {MessageMapEntry::Kind::End, 0, 0, 0, nullptr, nullptr, nullptr, nullptr}   \
        };                                                                              \
        static const MessageMap map{&TheBaseClass::GetThisMessageMap, entries};         \
        return &map;                                                                    \
    }

#define ON_COMMAND(id, memberFn)                                                  \
    {MessageMapEntry::Kind::Command, WM_COMMAND, BN_CLICKED, id,                  \
     static_cast<void (CWnd::*)()>(memberFn), nullptr, nullptr, nullptr},

#define ON_BN_CLICKED(id, memberFn) ON_COMMAND(id, memberFn)

#define ON_CBN_SELCHANGE(id, memberFn)                                            \
    {MessageMapEntry::Kind::Command, WM_COMMAND, CBN_SELCHANGE, id,               \
     static_cast<void (CWnd::*)()>(memberFn), nullptr, nullptr, nullptr},

#define ON_NOTIFY(code, id, memberFn)                                             \
    {MessageMapEntry::Kind::Notify, WM_NOTIFY, code, id, nullptr, nullptr, nullptr, \
     static_cast<void (CWnd::*)(NMHDR*, LRESULT*)>(memberFn)},

#define ON_WM_SYSCOMMAND()                                                        \
    {MessageMapEntry::Kind::SysCommand, WM_SYSCOMMAND, 0, 0, nullptr,             \
     static_cast<void (CWnd::*)(UINT, LPARAM)>(&ThisClass::OnSysCommand), nullptr, nullptr},

#define ON_WM_PAINT()                                                             \
    {MessageMapEntry::Kind::Paint, WM_PAINT, 0, 0,                                \
     static_cast<void (CWnd::*)()>(&ThisClass::OnPaint), nullptr, nullptr, nullptr},

#define ON_WM_QUERYDRAGICON()                                                     \
    {MessageMapEntry::Kind::QueryDragIcon, WM_QUERYDRAGICON, 0, 0, nullptr, nullptr, \
     static_cast<HCURSOR (CWnd::*)()>(&ThisClass::OnQueryDragIcon), nullptr},
