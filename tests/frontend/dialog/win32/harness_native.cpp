/*
 * Drives and inspects live windows through plain Win32 calls: one-shot timers, a message pump,
 * held keys, and readings of controls, menus and message boxes. Timers and watchers share one
 * shape: a std::function is stored where a system callback can find it, in a map by timer id or as
 * a subclass's reference data. Timer functions run only while a loop on the thread dispatches
 * messages, be it PumpMessages or a dialog's own modal loop.
 */
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include "harness_native.h"
#include "utf16.h"

#include <map>

namespace harness_native {

namespace {

std::map<UINT_PTR, std::function<void()>>& Timers()
{
    // Allocated once and kept to the end of the process, so no static destructor can find the map
    // already gone.
    static auto* timers = new std::map<UINT_PTR, std::function<void()>>;
    return *timers;
}

void CALLBACK TimerProcedure(HWND, UINT, UINT_PTR id, DWORD)
{
    // SetTimer's timers repeat until killed; this makes each fire once.
    KillTimer(nullptr, id);
    const auto found = Timers().find(id);
    // A WM_TIMER already queued when its timer was cancelled still arrives; it finds no entry and
    // does nothing.
    if (found == Timers().end())
        return;
    // Moved out and erased before the call, because fn may start or cancel timers itself, or stay
    // for long in a nested modal loop that fires others.
    const std::function<void()> fn = std::move(found->second);
    Timers().erase(found);
    fn();
}

// Reports the position a bar holds after a message that can move it, and only if it changed: going
// from 40 to 55 reports 55, setting 40 again reports nothing. DefSubclassProc asks for the
// position further down the chain, so the queries do not come back into this procedure.
LRESULT CALLBACK BarProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data)
{
    if (message != PBM_SETPOS && message != PBM_DELTAPOS && message != PBM_STEPIT)
        return DefSubclassProc(hwnd, message, wParam, lParam);
    const LRESULT before = DefSubclassProc(hwnd, PBM_GETPOS, 0, 0);
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    const LRESULT after = DefSubclassProc(hwnd, PBM_GETPOS, 0, 0);
    if (after != before)
        (*reinterpret_cast<std::function<void(int)>*>(data))(static_cast<int>(after));
    return result;
}

LRESULT CALLBACK EnabledProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data)
{
    // The system sends WM_ENABLE when the state changes, so enabling an enabled window is not
    // reported.
    if (message == WM_ENABLE)
        (*reinterpret_cast<std::function<void(bool)>*>(data))(wParam != FALSE);
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace

unsigned StartTimer(unsigned milliseconds, std::function<void()> fn)
{
    // Without a window the system picks the id, which becomes the map's key. Storing fn afterwards
    // is in time, as the callback needs a later message dispatch on this thread.
    const UINT_PTR id = SetTimer(nullptr, 0, milliseconds, TimerProcedure);
    Timers()[id] = std::move(fn);
    return static_cast<unsigned>(id);
}

void CancelTimer(unsigned id)
{
    KillTimer(nullptr, id);
    Timers().erase(id);
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Lets timers come due and keeps a caller that polls from spinning.
    Sleep(2);
}

void HoldShift(bool down)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit, 0x80, marks a key as down. This changes the calling thread's table, which
    // GetKeyState reads, and not the state GetAsyncKeyState reports.
    keys[VK_SHIFT] = keys[VK_LSHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

void HoldAlt(bool down)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_MENU] = keys[VK_LMENU] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Reads a control's name and shortcut as assistive programs get them. Without an accessible
// object, found and the texts keep their initial values.
AccessibleSeen Accessible(native::Window control)
{
    AccessibleSeen seen;
    const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* object = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(reinterpret_cast<HWND>(control), OBJID_CLIENT,
                                             IID_IAccessible, reinterpret_cast<void**>(&object))) &&
        object) {
        seen.found = true;
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        // Takes over the string: it is freed here on every path, and SysFreeString accepts null. A
        // failed call yields an empty text.
        const auto text = [](HRESULT result, BSTR value) {
            std::string utf8;
            if (SUCCEEDED(result) && value)
                utf8 = ToUtf8(std::wstring(value, SysStringLen(value)));
            SysFreeString(value);
            return utf8;
        };
        BSTR value = nullptr;
        HRESULT result = object->get_accName(self, &value);
        seen.name = text(result, value);
        // The first string is already freed; without the reset, a call that left value alone would
        // have it freed twice.
        value = nullptr;
        result = object->get_accKeyboardShortcut(self, &value);
        seen.shortcut = text(result, value);
        object->Release();
    }
    // Each successful CoInitializeEx, S_FALSE included, needs its own CoUninitialize; a failed one
    // must have none.
    if (SUCCEEDED(joined))
        CoUninitialize();
    return seen;
}

native::Window ActiveWindow()
{
    return reinterpret_cast<native::Window>(GetActiveWindow());
}

native::Window FocusedWindow()
{
    return reinterpret_cast<native::Window>(GetFocus());
}

std::vector<int> RectInClient(native::Window dialog, native::Window window)
{
    RECT rect{};
    GetWindowRect(reinterpret_cast<HWND>(window), &rect);
    // Maps the rectangle as its two corner points. With the client origin at screen 100, 200, a
    // control at 110, 230 comes out at 10, 30.
    MapWindowPoints(nullptr, reinterpret_cast<HWND>(dialog), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

ListView DroppedList(native::Window combo)
{
    ListView view;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(reinterpret_cast<HWND>(combo), &info) || !info.hwndList)
        return view;
    RECT list{}, box{}, client{};
    GetWindowRect(info.hwndList, &list);
    GetWindowRect(reinterpret_cast<HWND>(combo), &box);
    GetClientRect(info.hwndList, &client);
    // Both edges are in screen coordinates, so a caller can compare them directly.
    view.top = list.top;
    view.boxBottom = box.bottom;
    const int count = static_cast<int>(SendMessageW(info.hwndList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT item{};
        // Only items wholly inside the client area count: at 16 pixels each in a height of 40,
        // those ending at 16 and 32 do and the one ending at 48 does not.
        if (SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&item)) != LB_ERR &&
            item.top >= client.top && item.bottom <= client.bottom)
            ++view.itemsShown;
    }
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    // The first state entry describes the scroll bar as a whole, the others its parts.
    view.scrollBar = GetScrollBarInfo(info.hwndList, OBJID_VSCROLL, &bar) &&
                     !(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE);
    return view;
}

std::vector<std::string> MenuTexts(native::Handle menu)
{
    std::vector<std::string> texts;
    const int count = GetMenuItemCount(static_cast<HMENU>(menu));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        const int length = GetMenuStringW(static_cast<HMENU>(menu), static_cast<UINT>(i), text, 256,
                                          MF_BYPOSITION);
        // An entry without text, such as a separator, adds an empty string, so an index here is
        // also the position MenuEntryId takes.
        texts.push_back(ToUtf8(text, static_cast<std::size_t>(length > 0 ? length : 0)));
    }
    return texts;
}

bool InMenuMode()
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE) != 0;
}

void EndMenus()
{
    EndMenu();
}

void RightClickCaption(native::Window dialog)
{
    const HWND hwnd = reinterpret_cast<HWND>(dialog);
    RECT window{};
    RECT client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    // Brought to screen coordinates to match the window's rectangle.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // The middle of the band between the window's top and its client area.
    const int x = (window.left + window.right) / 2;
    // With the window's top at 100 and its client area starting at 130, this is 115.
    const int y = (window.top + client.top) / 2;
    const LPARAM point = MAKELPARAM(x, y);
    // The window itself decides what lies at the point; without a caption there, no menu is asked
    // for.
    if (SendMessageW(hwnd, WM_NCHITTEST, 0, point) != HTCAPTION)
        return;
    SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), point);
}

unsigned MenuEntryId(native::Handle menu, int position)
{
    return GetMenuItemID(static_cast<HMENU>(menu), position);
}

std::vector<std::string> StaticTexts(native::Window dialog)
{
    std::vector<std::string> texts;
    for (HWND child = GetWindow(reinterpret_cast<HWND>(dialog), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (lstrcmpiW(name, L"Static") != 0)
            continue;
        // An icon static's window text is its icon's resource id, not a text.
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            // Keeps the icon's place, so the indexes of later texts do not shift.
            texts.emplace_back();
            continue;
        }
        wchar_t text[512] = {};
        const int length = GetWindowTextW(child, text, 512);
        texts.push_back(ToUtf8(text, static_cast<std::size_t>(length > 0 ? length : 0)));
    }
    return texts;
}

std::intptr_t BigIcon(native::Window window)
{
    return SendMessageW(reinterpret_cast<HWND>(window), WM_GETICON, ICON_BIG, 0);
}

namespace {

// The message box's own control ids: its text and its icon.
constexpr int kBoxText = 0xFFFF;
constexpr int kBoxIcon = 0x0440;

// Carries the test in and the result out through the one parameter EnumWindows passes on.
struct BoxSearch {
    const std::function<bool(native::Window)>* isOurs;
    HWND found;
};

BOOL CALLBACK LookAtWindow(HWND hwnd, LPARAM parameter)
{
    auto* search = reinterpret_cast<BoxSearch*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    // #32770 is the system's dialog class, shared by message boxes and other dialogs, so isOurs
    // sorts out the latter. It is asked last, just for visible dialogs of this process. TRUE
    // continues the enumeration, FALSE ends it at the first match.
    if (process != GetCurrentProcessId() || !IsWindowVisible(hwnd) || lstrcmpW(name, L"#32770") != 0 ||
        (*search->isOurs)(reinterpret_cast<native::Window>(hwnd)))
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

} // namespace

// Gives null when no window passes.
native::Window FindMessageBox(const std::function<bool(native::Window)>& isOurs)
{
    BoxSearch search{&isOurs, nullptr};
    EnumWindows(LookAtWindow, reinterpret_cast<LPARAM>(&search));
    return reinterpret_cast<native::Window>(search.found);
}

std::string MessageBoxText(native::Window box)
{
    wchar_t text[1024] = {};
    const int length = GetDlgItemTextW(reinterpret_cast<HWND>(box), kBoxText, text, 1024);
    return ToUtf8(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

std::vector<int> MessageBoxButtons(native::Window box)
{
    std::vector<int> ids;
    for (HWND child = GetWindow(reinterpret_cast<HWND>(box), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (lstrcmpiW(name, L"Button") == 0 && IsWindowVisible(child))
            ids.push_back(GetDlgCtrlID(child));
    }
    return ids;
}

bool MessageBoxShowsIcon(native::Window box)
{
    const HWND icon = GetDlgItem(reinterpret_cast<HWND>(box), kBoxIcon);
    return icon && SendMessageW(icon, STM_GETICON, 0, 0) != 0;
}

native::Window Owner(native::Window window)
{
    return reinterpret_cast<native::Window>(GetWindow(reinterpret_cast<HWND>(window), GW_OWNER));
}

void PressMessageBoxButton(native::Window box, int id)
{
    const HWND hwnd = reinterpret_cast<HWND>(box);
    // Posted, so the box closes from its own loop after this returns, not inside the caller.
    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hwnd, id)));
}

void WatchBarPositions(native::Window bar, std::function<void(int)> seen)
{
    // Kept for the bar's lifetime, which the test's dialog bounds.
    auto* callback = new std::function<void(int)>(std::move(seen));
    // Procedure and id together identify a subclass: watching the same bar again replaces the
    // earlier callback instead of adding one. Whatever seen refers to must live as long as the
    // bar.
    SetWindowSubclass(reinterpret_cast<HWND>(bar), BarProcedure, 1,
                      reinterpret_cast<DWORD_PTR>(callback));
}

void WatchEnabledStates(native::Window window, std::function<void(bool)> seen)
{
    // Kept for the window's lifetime, which the test's dialog bounds.
    auto* callback = new std::function<void(bool)>(std::move(seen));
    SetWindowSubclass(reinterpret_cast<HWND>(window), EnabledProcedure, 2,
                      reinterpret_cast<DWORD_PTR>(callback));
}

} // namespace harness_native
