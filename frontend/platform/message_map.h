// Message map macros: a class declares its map with DECLARE_MESSAGE_MAP and
// lists its handlers between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP. Messages a
// map does not name go to its base class's map, then to the default processing.
#pragma once

#include "wnd.h"

// Each entry's handler field is one of these functions, made for the member
// function it calls: it unpacks the message's parameters for the member's
// signature and packs its result.
namespace message_map {

template <typename Member>
struct ClassOf;
template <typename Class, typename Result, typename... Args>
struct ClassOf<Result (Class::*)(Args...)> {
    using Type = Class;
};

template <auto Member>
using Target = typename ClassOf<decltype(Member)>::Type;

// void Handler()
template <auto Member>
LRESULT Plain(CWnd& window, WPARAM, LPARAM)
{
    (static_cast<Target<Member>&>(window).*Member)();
    return 0;
}

// void OnSysCommand(UINT id, LPARAM lParam)
template <auto Member>
LRESULT SysCommand(CWnd& window, WPARAM wParam, LPARAM lParam)
{
    (static_cast<Target<Member>&>(window).*Member)(static_cast<UINT>(wParam), lParam);
    return 0;
}

// HCURSOR OnQueryDragIcon()
template <auto Member>
LRESULT QueryDragIcon(CWnd& window, WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>((static_cast<Target<Member>&>(window).*Member)());
}

// void Handler(NMHDR* header, LRESULT* result)
template <auto Member>
LRESULT Notify(CWnd& window, WPARAM, LPARAM lParam)
{
    LRESULT result = 0;
    (static_cast<Target<Member>&>(window).*Member)(reinterpret_cast<NMHDR*>(lParam), &result);
    return result;
}

// void OnDropFiles(HDROP drop)
template <auto Member>
LRESULT DropFiles(CWnd& window, WPARAM wParam, LPARAM)
{
    (static_cast<Target<Member>&>(window).*Member)(reinterpret_cast<HDROP>(wParam));
    return 0;
}

} // namespace message_map

#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const MessageMap* GetThisMessageMap();               \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        using TheBaseClass = baseClass;                                               \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                       \
            {0, 0, 0, nullptr}                                                  \
        };                                                                      \
        static const MessageMap map{&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                            \
    }

#define ON_COMMAND(id, memberFn) {WM_COMMAND, BN_CLICKED, id, &message_map::Plain<memberFn>},

#define ON_BN_CLICKED(id, memberFn) ON_COMMAND(id, memberFn)

#define ON_CBN_SELCHANGE(id, memberFn) \
    {WM_COMMAND, CBN_SELCHANGE, id, &message_map::Plain<memberFn>},

#define ON_NOTIFY(code, id, memberFn) {WM_NOTIFY, code, id, &message_map::Notify<memberFn>},

#define ON_WM_SYSCOMMAND() \
    {WM_SYSCOMMAND, 0, 0, &message_map::SysCommand<&ThisClass::OnSysCommand>},

#define ON_WM_PAINT() {WM_PAINT, 0, 0, &message_map::Plain<&ThisClass::OnPaint>},

#define ON_WM_QUERYDRAGICON() \
    {WM_QUERYDRAGICON, 0, 0, &message_map::QueryDragIcon<&ThisClass::OnQueryDragIcon>},

#define ON_WM_DROPFILES() \
    {WM_DROPFILES, 0, 0, &message_map::DropFiles<&ThisClass::OnDropFiles>},
