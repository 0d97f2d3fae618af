// CWnd: a window of a dialog (the dialog itself or one of its controls), its
// message map, and data exchange. A CWnd is attached to a live window through
// m_hWnd; its methods work on the window's thread. Called from another thread,
// a method is delivered to that thread and waits for it, as a sent message does;
// once the window's dialog has ended such calls reach nothing.
#pragma once

#include "cstring.h"
#include "messages.h"
#include "types.h"

#include <functional>
#include <memory>
#include <thread>

class CWnd;
class CMenu;
struct DialogLife;

// One message map entry: the message it handles (for WM_COMMAND and WM_NOTIFY
// also the notification code and the control id) and the one function that
// calls the handler with the message's parameters and gives its result. An
// entry without a handler ends a map.
struct MessageMapEntry {
    UINT message;
    UINT code;
    int id;
    LRESULT (*handler)(CWnd& window, WPARAM wParam, LPARAM lParam);
};

struct MessageMap {
    const MessageMap* (*base)();
    const MessageMapEntry* entries;   // ends with an entry without a handler
};

// Data exchange between a dialog and its members: here only control binding.
struct CDataExchange {
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    bool m_failed;   // a control to bind was missing
};

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Runs fn on the window's thread and waits for it; on that thread it runs at
    // once. From another thread it does nothing once the window's dialog has
    // ended, and a call still waiting when it ends is dropped and released.
    void SendCall(const std::function<void()>& fn) const;

    void SetWindowText(const char* text);
    void GetWindowText(CString& text) const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    void SetFocus();
    BOOL IsIconic() const;
    void GetClientRect(CRect* rect) const;
    CWnd* GetDlgItem(int id) const;
    CMenu* GetSystemMenu(BOOL revert) const;
    HICON SetIcon(HICON icon, BOOL bigIcon);
    // Whether files dropped on this window or on its controls reach it as
    // WM_DROPFILES (drop_files.h).
    void DragAcceptFiles(BOOL accept = TRUE);
    // The child window whose rectangle holds point (in this window's client
    // area), this window where no child's does, null outside the client area.
    CWnd* ChildWindowFromPoint(POINT point) const;

    // A box owned by this window; on an object without a window, a box with no
    // owner, which leaves every dialog usable (see ShowMessageBox).
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0);

    // Handles the message through the message map (or the default processing)
    // on the window's thread and returns its result.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    virtual BOOL PreTranslateMessage(MSG* msg);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Binds this object to an existing window (data exchange does it) and
    // releases it again.
    void Attach(HWND hwnd);
    void Detach();

protected:
    virtual void DoDataExchange(CDataExchange* dx);
    virtual const MessageMap* GetMessageMap() const;
    static const MessageMap* GetThisMessageMap();

    // The default processing of the message being handled.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    bool OnOwnThread() const { return std::this_thread::get_id() == m_thread; }

    // SendCall for a call with a result: fn's result, or fallback when the call
    // reaches nothing (the dialog has ended).
    template <typename Result, typename Fn>
    Result SendCallFor(Result fallback, const Fn& fn) const
    {
        Result result = fallback;
        SendCall([&] { result = fn(); });
        return result;
    }

    // The dialog run this window belongs to, shared with other threads.
    std::shared_ptr<DialogLife> m_life;

    friend class CDialog;
    friend void DDX_Control(CDataExchange* dx, int id, CWnd& control);

private:
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    std::thread::id m_thread;
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } m_current{};
};

// Attaches control member `control` to the dialog's control `id` (once); a
// missing control marks the exchange failed.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
