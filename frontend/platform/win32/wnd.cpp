/*
 * Ties window handles to CWnd objects and carries CWnd's operations to the system. Maps keyed by
 * handle find the bound objects, the wrappers made on demand, the system menus and the icons. Most
 * operations wrap their native call in SendCall or SendCallFor, so it runs on the object's own
 * thread and leaves a fallback when it cannot be delivered. Attach takes the dialog's life from
 * the parent's object, so a dialog must be attached before its controls. ReleaseWindowObjects
 * undoes the bindings of a dialog and its direct children.
 */
#include "wnd.h"

#include "handles.h"
#include "menu.h"
#include "resources.h"
#include "win32_delivery.h"

#include <map>

namespace {

// The objects bound to live windows, and the ones the layer made for windows
// nothing was bound to; both on the dialogs' thread only.
std::map<HWND, CWnd*>& Attached()
{
    // Never destroyed, so a CWnd that is still attached during static destruction can look itself
    // up in Detach.
    static auto* attached = new std::map<HWND, CWnd*>;
    return *attached;
}

// Owns its objects: erasing an entry destroys the wrapper, and every pointer WindowObject gave out
// for it dangles.
std::map<HWND, std::unique_ptr<CWnd>>& Wrappers()
{
    static auto* wrappers = new std::map<HWND, std::unique_ptr<CWnd>>;
    return *wrappers;
}

std::map<HWND, std::unique_ptr<CMenu>>& SystemMenus()
{
    static auto* menus = new std::map<HWND, std::unique_ptr<CMenu>>;
    return *menus;
}

bool BelongsTo(HWND window, HWND dialog)
{
    return window == dialog || native::Parent(window) == dialog;
}

// The layer icons handed to the system so far, by the system's handle.
std::map<native::Handle, HICON>& HandedIcons()
{
    static auto* icons = new std::map<native::Handle, HICON>;
    return *icons;
}

} // namespace

native::Handle NativeIcon(HICON icon)
{
    if (!icon)
        return nullptr;
    // Resource icons are shared: the system gives the same handle every time.
    native::Handle handle = native::LoadProgramIcon(icon->id);
    if (handle)
        HandedIcons()[handle] = icon;
    return handle;
}

HICON LayerIcon(native::Handle icon)
{
    // A handle that never went through NativeIcon gives null, as does the null handle of a window
    // that had no icon.
    const auto found = HandedIcons().find(icon);
    return found == HandedIcons().end() ? nullptr : found->second;
}

CWnd* AttachedWindow(HWND window)
{
    const auto found = Attached().find(window);
    return found == Attached().end() ? nullptr : found->second;
}

// A bound object wins over a wrapper. A new wrapper's Attach also enters it in Attached(), so the
// next call for the same window returns it at the first test.
CWnd* WindowObject(HWND window)
{
    if (CWnd* attached = AttachedWindow(window))
        return attached;
    auto& wrapper = Wrappers()[window];
    if (!wrapper) {
        wrapper = std::make_unique<CWnd>();
        wrapper->Attach(window);
    }
    return wrapper.get();
}

void ReleaseWindowObjects(HWND dialog)
{
    // Wrappers go first: their destructors detach them, so the list built below holds objects
    // owned elsewhere.
    for (auto it = Wrappers().begin(); it != Wrappers().end();)
        it = BelongsTo(it->first, dialog) ? Wrappers().erase(it) : std::next(it);
    for (auto it = SystemMenus().begin(); it != SystemMenus().end();)
        it = it->first == dialog ? SystemMenus().erase(it) : std::next(it);
    // Collected before detaching, because Detach erases from Attached() and would invalidate the
    // loop's iterator.
    std::vector<CWnd*> bound;
    for (const auto& [window, object] : Attached())
        if (BelongsTo(window, dialog))
            bound.push_back(object);
    for (CWnd* object : bound)
        object->Detach();
}

CWnd::CWnd() : m_thread(std::this_thread::get_id()) {}

void CWnd::Attach(HWND hwnd)
{
    m_hWnd = hwnd;
    Attached()[hwnd] = this;
    // A control's calls are delivered to the thread of the dialog it belongs to.
    CWnd* dialog = AttachedWindow(native::Parent(hwnd));
    // Stored atomically because SendCall loads m_life on other threads. Without a parent object
    // the life is empty, and calls from other threads then reach nothing.
    std::atomic_store(&m_life, dialog ? std::atomic_load(&dialog->m_life)
                                      : std::shared_ptr<DialogLife>());
}

void CWnd::Detach()
{
    if (!m_hWnd)
        return;
    // Another object may have been attached to this window since, such as a control member after a
    // wrapper; its entry must stay.
    if (AttachedWindow(m_hWnd) == this)
        Attached().erase(m_hWnd);
    m_hWnd = nullptr;
    std::atomic_store(&m_life, std::shared_ptr<DialogLife>());
}

void CWnd::SetWindowText(const char* text)
{
    // Capturing by reference works because SendCall waits until the call has run or been dropped.
    // Null text is set as an empty one.
    SendCall([&] { native::SetText(m_hWnd, text ? text : ""); });
}

void CWnd::GetWindowText(CString& text) const
{
    // An object without a window gives an empty text; a call that is not delivered leaves the
    // caller's string as it was.
    SendCall([&] { text = CString(m_hWnd ? native::Text(m_hWnd) : std::string()); });
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return SendCallFor(FALSE, [&] {
        return m_hWnd && native::Enable(m_hWnd, enable != FALSE) ? TRUE : FALSE;
    });
}

BOOL CWnd::IsWindowEnabled() const
{
    return SendCallFor(FALSE, [&] { return m_hWnd && native::IsEnabled(m_hWnd) ? TRUE : FALSE; });
}

void CWnd::SetFocus()
{
    SendCall([&] {
        if (m_hWnd)
            native::Focus(m_hWnd);
    });
}

BOOL CWnd::IsIconic() const
{
    return SendCallFor(FALSE, [&] { return m_hWnd && native::IsMinimised(m_hWnd) ? TRUE : FALSE; });
}

void CWnd::GetClientRect(CRect* rect) const
{
    SendCall([&] {
        const std::vector<int> r = m_hWnd ? native::ClientRect(m_hWnd) : std::vector<int>(4, 0);
        *rect = CRect{r[0], r[1], r[2], r[3]};
    });
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return SendCallFor<CWnd*>(nullptr, [&]() -> CWnd* {
        const HWND control = m_hWnd ? native::DialogItem(m_hWnd, id) : nullptr;
        return control ? WindowObject(control) : nullptr;
    });
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    return SendCallFor<CMenu*>(nullptr, [&]() -> CMenu* {
        if (!m_hWnd)
            return nullptr;
        // The menu object is made once per window and kept here, so repeated calls return the same
        // pointer until ReleaseWindowObjects. Reverting resets that object, if there is one, and
        // returns null in either case.
        auto& menu = SystemMenus()[m_hWnd];
        if (revert) {
            if (menu)
                menu->ResetToStandard();
            return nullptr;
        }
        if (!native::SystemMenu(m_hWnd, false))
            return nullptr;
        if (!menu)
            menu = std::make_unique<CMenu>(const_cast<CWnd*>(this));
        return menu.get();
    });
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    return SendCallFor<HICON>(nullptr, [&] {
        if (!m_hWnd)
            return HICON(nullptr);
        // WM_SETICON answers with the system handle of the icon it replaced, which LayerIcon turns
        // back into the layer's own.
        const auto previous =
            native::Send(m_hWnd, WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL,
                         reinterpret_cast<std::intptr_t>(NativeIcon(icon)));
        return LayerIcon(reinterpret_cast<native::Handle>(previous));
    });
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A layer device context stands for the system's one.
    if (message == WM_ICONERASEBKGND && wParam)
        wParam = reinterpret_cast<WPARAM>(reinterpret_cast<HDC>(wParam)->paint.dc);
    return SendCallFor<LRESULT>(0, [&] {
        return m_hWnd ? native::Send(m_hWnd, message, wParam, lParam) : 0;
    });
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The system's default: Close in the system menu becomes WM_CLOSE, which
    // the dialog manager turns into IDCANCEL; painting validates the window.
    return m_hWnd ? native::DefaultWindowProcedure(m_hWnd, message, wParam, lParam) : 0;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // Already bound: the exchange can run again without attaching twice.
    if (control.m_hWnd)
        return;
    const HWND dialog = dx->m_pDlgWnd->m_hWnd;
    if (const HWND item = dialog ? native::DialogItem(dialog, id) : nullptr) {
        control.Attach(item);
        return;
    }
    dx->m_failed = true;
}
