// Windows, dialogs, messages, menus, icons and painting: the system calls behind
// native.h.
#include <windows.h>
#include <commctrl.h>

#include "native.h"
#include "utf16.h"

#include <cstring>

namespace native {

namespace {

// A text that is not valid UTF-8 becomes an empty one, so a bad title blanks the window's text
// instead of failing the call.
std::wstring Wide(const std::string& text)
{
    return ToUtf16(text).value_or(std::wstring());
}

HWND Hwnd(Window window)
{
    return reinterpret_cast<HWND>(window);
}

Window Ours(HWND hwnd)
{
    return reinterpret_cast<Window>(hwnd);
}

// Hands every message to the layer's handler, kept in the dialog's user slot
// from WM_INITDIALOG on (the messages before it get the default handling).
INT_PTR CALLBACK DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam is the handler pointer given at creation. Later messages read it from the slot again,
    // so the handler must live as long as the dialog.
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    auto* handler = reinterpret_cast<MessageHandler*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!handler)
        return FALSE;
    std::intptr_t result = 0;
    if (!(*handler)(Ours(hwnd), message, wParam, lParam, &result))
        return FALSE;
    // These messages return their result directly; the rest through the slot.
    if (message == WM_INITDIALOG || message == WM_QUERYDRAGICON)
        return result;
    // The dialog manager passes the slot's value to the sender only when TRUE is returned. It is
    // written after the handler has run, since a message nested in the handler would overwrite it.
    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

// IsChild accepts descendants at any depth, so the edit field inside a combo box counts too.
bool IsOwnWindow(HWND dialog, HWND hwnd)
{
    return hwnd == dialog || IsChild(dialog, hwnd);
}

} // namespace

void InitControls()
{
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

Window CreateDialogFromTemplate(const std::vector<std::uint8_t>& image, Window owner,
                                MessageHandler* handler)
{
    // The dialog manager reads the template in place: it must be DWORD-aligned.
    std::vector<DWORD> aligned((image.size() + sizeof(DWORD) - 1) / sizeof(DWORD));
    // The size was rounded up to whole DWORDs: 50 bytes take (50 + 3) / 4 = 13 of them, and the
    // last two bytes stay zero.
    std::memcpy(aligned.data(), image.data(), image.size());
    return Ours(CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(aligned.data()), Hwnd(owner),
        DialogProcedure, reinterpret_cast<LPARAM>(handler)));
}

void Destroy(Window window)
{
    ::DestroyWindow(Hwnd(window));
}

bool RunQueuedMessages(Window dialog, const bool* ended,
                       const std::function<bool(const QueuedMessage&)>& filter)
{
    const HWND hwnd = Hwnd(dialog);
    MSG msg;
    while (!*ended && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (IsOwnWindow(hwnd, msg.hwnd) &&
            filter(QueuedMessage{Ours(msg.hwnd), msg.message, msg.wParam, msg.lParam}))
            continue;
        // With no window focused (its focused control disabled) the system
        // sends the keys to the dialog as system keys, which the dialog
        // manager leaves alone; Tab without Alt still moves on to a tab stop.
        if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_TAB && !(msg.lParam & (1 << 29)) &&
            msg.hwnd == hwnd && !GetFocus())
            msg.message = WM_KEYDOWN;
        if (!IsDialogMessageW(hwnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

void RunModalLoop(Window dialog, const bool* ended,
                  const std::function<bool(const QueuedMessage&)>& filter)
{
    // A round also returns true when one of its messages set *ended, so the flag is tested again
    // before waiting; WaitMessage would otherwise sleep until something else arrived.
    while (!*ended && RunQueuedMessages(dialog, ended, filter))
        if (!*ended)
            WaitMessage();
}

void Wake(Window window)
{
    // WM_NULL asks nothing of the window, but its arrival in the queue ends WaitMessage, also when
    // it is posted from another thread.
    PostMessageW(Hwnd(window), WM_NULL, 0, 0);
}

void RunSentMessagesUntil(const std::function<bool()>& done)
{
    MSG msg;
    while (!done()) {
        // Looking at the queue runs the messages sent to this thread.
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        // A sent message ends the wait early. Nothing signals a change in done(), so the limit of
        // 10 ms makes the loop ask again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
    }
}

std::intptr_t Send(Window window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // For a window of another thread this blocks until that thread has handled the message; on the
    // window's own thread the procedure is called directly.
    return SendMessageW(Hwnd(window), message, wParam, lParam);
}

void Post(Window window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // This returns before the message is handled, so lParam must not point to anything that ends
    // with the caller.
    PostMessageW(Hwnd(window), message, wParam, lParam);
}

std::intptr_t SendTextMessage(Window window, unsigned message, const std::string& text)
{
    // The converted text lives until SendMessageW returns, by which time the receiver has handled
    // the message.
    const std::wstring wide = Wide(text);
    return SendMessageW(Hwnd(window), message, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

std::intptr_t DefaultWindowProcedure(Window window, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam)
{
    return DefWindowProcW(Hwnd(window), message, wParam, lParam);
}

std::string Text(Window window)
{
    const int length = GetWindowTextLengthW(Hwnd(window));
    if (length <= 0)
        return std::string();
    // One more place for the NUL that the system writes: a text of 5 units needs a buffer of 6.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(Hwnd(window), text.data(), length + 1);
    // The text may have changed since it was measured, so the count actually copied, which leaves
    // out the NUL, decides the size.
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return ToUtf8(text);
}

bool SetText(Window window, const std::string& text)
{
    return SetWindowTextW(Hwnd(window), Wide(text).c_str()) != FALSE;
}

bool Enable(Window window, bool enable)
{
    return ::EnableWindow(Hwnd(window), enable ? TRUE : FALSE) != FALSE;
}

bool IsEnabled(Window window)
{
    return IsWindowEnabled(Hwnd(window)) != FALSE;
}

void Show(Window window, bool show)
{
    ShowWindow(Hwnd(window), show ? SW_SHOW : SW_HIDE);
}

void Focus(Window window)
{
    ::SetFocus(Hwnd(window));
}

bool IsMinimised(Window window)
{
    return IsIconic(Hwnd(window)) != FALSE;
}

Window Parent(Window window)
{
    // For a popup window GetParent gives the owner instead of a parent.
    return Ours(GetParent(Hwnd(window)));
}

Window DialogItem(Window dialog, int id)
{
    return Ours(GetDlgItem(Hwnd(dialog), id));
}

int ControlId(Window window)
{
    // The id is cut to 16 bits and read as signed: 65535 comes back as -1, and 40000 as -25536.
    return static_cast<int>(static_cast<short>(GetDlgCtrlID(Hwnd(window))));
}

std::string ClassName(Window window)
{
    wchar_t name[64] = {};
    // The last place holds the NUL, so a name longer than 63 units comes back cut.
    const int length = GetClassNameW(Hwnd(window), name, 64);
    return ToUtf8(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

std::vector<int> ClientRect(Window window)
{
    // Zeroed first, so a failed call still yields four values, which callers may index without a
    // check.
    RECT rect{};
    GetClientRect(Hwnd(window), &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

bool DialogUnitsToPixels(Window dialog, int* left, int* top, int* right, int* bottom)
{
    RECT rect{*left, *top, *right, *bottom};
    // On failure the caller's four values stay as they were.
    if (!MapDialogRect(Hwnd(dialog), &rect))
        return false;
    *left = rect.left;
    *top = rect.top;
    *right = rect.right;
    *bottom = rect.bottom;
    return true;
}

Handle SystemMenu(Window window, bool revert)
{
    return GetSystemMenu(Hwnd(window), revert ? TRUE : FALSE);
}

bool AppendMenuItem(Handle menu, unsigned flags, unsigned id, const char* text)
{
    // A null text counts as empty, and a separator gets no text at all.
    const std::wstring wide = Wide(text ? text : "");
    return AppendMenuW(static_cast<HMENU>(menu), flags, id,
                       (flags & MF_SEPARATOR) ? nullptr : wide.c_str()) != FALSE;
}

Handle LoadProgramIcon(int id)
{
    return LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
}

int SystemMetric(int index)
{
    return GetSystemMetrics(index);
}

void StartPaint(Window window, Paint* paint)
{
    paint->window = window;
    // The paint record is kept as raw bytes, so the header needs no system type; FinishPaint must
    // hand the same record back to the system.
    paint->state.assign(sizeof(PAINTSTRUCT), 0);
    paint->dc = ::BeginPaint(Hwnd(window), reinterpret_cast<PAINTSTRUCT*>(paint->state.data()));
}

void FinishPaint(Paint* paint)
{
    // A null window means that painting never started or has already finished, so a second call
    // does nothing.
    if (paint->window)
        ::EndPaint(Hwnd(paint->window), reinterpret_cast<PAINTSTRUCT*>(paint->state.data()));
    paint->window = nullptr;
    paint->dc = nullptr;
}

bool DrawIconAt(Handle dc, int x, int y, Handle icon)
{
    return dc && icon && DrawIcon(static_cast<HDC>(dc), x, y, static_cast<HICON>(icon)) != FALSE;
}

} // namespace native
