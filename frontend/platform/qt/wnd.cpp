/*
 * Turns window calls into work on the Qt widget behind a handle: text, focus, enabling, icons and
 * control lookup. The operations from SetWindowText to SendMessage do their work inside SendCall
 * or SendCallFor, and the widget is looked up only there. Handle and object point at each other
 * through m_hWnd and attached; Attach and Detach keep that pair, and WindowObject and DDX_Control
 * build on it. SetIcon travels as a message through SendMessage and Dispatch, and DefWindowProc
 * holds the default answers.
 */
#include "wnd.h"

#include "accessibility.h"
#include "menu.h"
#include "resources.h"
#include "qt_delivery.h"
#include "window_handle.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>

// Converts each icon's XPM once and serves later calls from the cache. The resource's address is
// the key, which works because icon entries live as long as the program. A null icon gives a null
// pixmap. The cache has no lock, so calls belong on the GUI thread.
QPixmap IconPixmap(HICON icon)
{
    if (!icon)
        return QPixmap();
    // Never destroyed: pixmaps must not outlive the toolkit's application.
    static auto* cache = new QHash<const IconResource*, QPixmap>;
    auto found = cache->find(icon);
    if (found == cache->end())
        found = cache->insert(icon, QPixmap(icon->xpm));
    return *found;
}

namespace {

// A window's text: a window's caption, a control's shown text, a drop-down
// list's selected item, or the text a progress bar keeps.
QString WidgetText(const QWidget* widget)
{
    if (widget->isWindow())
        return widget->windowTitle();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    return widget->windowTitle();
}

} // namespace

// Prefers the object attached to the handle, and otherwise makes a wrapper that the handle owns. A
// wrapper outlives a later DDX_Control: the member takes over attached, and once it detaches the
// same wrapper is returned again. hwnd must not be null.
CWnd* WindowObject(HWND hwnd)
{
    if (hwnd->attached)
        return hwnd->attached;
    if (!hwnd->wrapper) {
        hwnd->wrapper = std::make_unique<CWnd>();
        hwnd->wrapper->Attach(hwnd);
    }
    return hwnd->wrapper.get();
}

CWnd::CWnd() : m_thread(std::this_thread::get_id()) {}

// The dialog's m_life is copied as it stands now, so it has to be set before the dialog's controls
// are attached.
void CWnd::Attach(HWND hwnd)
{
    m_hWnd = hwnd;
    hwnd->attached = this;
    // A control's calls are delivered to the thread of the dialog it belongs to.
    std::atomic_store(&m_life, hwnd->dialog ? std::atomic_load(&hwnd->dialog->m_life)
                                            : std::shared_ptr<DialogLife>());
}

void CWnd::Detach()
{
    if (!m_hWnd)
        return;
    // Another object may have attached to the handle since; its link must survive this one's
    // detaching.
    if (m_hWnd->attached == this)
        m_hWnd->attached = nullptr;
    m_hWnd = nullptr;
    std::atomic_store(&m_life, std::shared_ptr<DialogLife>());
}

void CWnd::SetWindowText(const char* text)
{
    // The lambda captures by reference, here and below, so it has to finish before the method
    // returns.
    SendCall([&] {
        QWidget* widget = WidgetOf(m_hWnd);
        if (!widget)
            return;
        const QString value = ToQString(text);
        if (widget->isWindow())
            widget->setWindowTitle(value);
        else if (auto* label = qobject_cast<QLabel*>(widget)) {
            // Read before the change: setting the same text again announces nothing, and the
            // announcement needs the old text.
            const QString before = label->text();
            label->setText(value);
            if (before != value)
                AnnounceStatusChange(label, before);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(value);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(value);
        else if (!qobject_cast<QComboBox*>(widget))   // a drop-down list keeps its items
            widget->setWindowTitle(value);            // kept, not shown (a progress bar)
    });
}

void CWnd::GetWindowText(CString& text) const
{
    SendCall([&] {
        const QWidget* widget = WidgetOf(m_hWnd);
        const QString value = widget ? WidgetText(widget) : QString();
        // text is written only inside the call; a handle without a widget yields an empty string.
        text = CString(value.toUtf8().toStdString());
    });
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return SendCallFor(FALSE, [&] {
        QWidget* widget = WidgetOf(m_hWnd);
        if (!widget)
            return FALSE;
        // Taken before setEnabled because the result describes the earlier state: disabling a
        // control twice returns FALSE, then TRUE.
        const BOOL wasDisabled = widget->isEnabled() ? FALSE : TRUE;
        // The system takes the focus from a window it disables and gives it
        // to none (the toolkit would move it on to the next control).
        if (!enable && widget->window()->focusWidget() == widget)
            widget->clearFocus();
        widget->setEnabled(enable != FALSE);
        return wasDisabled;
    });
}

BOOL CWnd::IsWindowEnabled() const
{
    return SendCallFor(FALSE, [&] {
        QWidget* widget = WidgetOf(m_hWnd);
        return widget && widget->isEnabled() ? TRUE : FALSE;
    });
}

void CWnd::SetFocus()
{
    SendCall([&] {
        if (QWidget* widget = WidgetOf(m_hWnd))
            widget->setFocus(Qt::OtherFocusReason);
    });
}

BOOL CWnd::IsIconic() const
{
    return SendCallFor(FALSE, [&] {
        QWidget* widget = WidgetOf(m_hWnd);
        return widget && widget->isMinimized() ? TRUE : FALSE;
    });
}

void CWnd::GetClientRect(CRect* rect) const
{
    SendCall([&] {
        QWidget* widget = WidgetOf(m_hWnd);
        *rect = CRect{0, 0, widget ? widget->width() : 0, widget ? widget->height() : 0};
    });
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return SendCallFor<CWnd*>(nullptr, [&]() -> CWnd* {
        if (!m_hWnd)
            return nullptr;
        // The first match wins, so for an id that several controls share, such as IDC_STATIC, only
        // the earliest in the list is found.
        for (HWND control : m_hWnd->controls)
            if (control->id == id)
                return WindowObject(control);
        return nullptr;
    });
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    return SendCallFor<CMenu*>(nullptr, [&]() -> CMenu* {
        if (!m_hWnd || !m_hWnd->systemMenu)
            return nullptr;
        // Reverting restores the standard menu and returns null; otherwise the handle keeps
        // ownership of the menu returned.
        if (revert) {
            m_hWnd->systemMenu->ResetToStandard();
            return nullptr;
        }
        return m_hWnd->systemMenu.get();
    });
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL,
                                               reinterpret_cast<LPARAM>(icon)));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendCallFor<LRESULT>(0, [&] { return Dispatch(message, wParam, lParam); });
}

// Touches the widget without SendCall, so it must already run on the widget's thread, as it does
// when SendMessage delivers the message.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    QWidget* widget = WidgetOf(m_hWnd);
    switch (message) {
    case WM_SETICON: {
        // wParam is the index into icons, so larger values are refused before the access.
        if (!m_hWnd || wParam > ICON_BIG)
            return 0;
        HICON& slot = m_hWnd->icons[wParam];
        HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        QIcon icon;
        // The window icon is rebuilt from every filled slot, so replacing the small icon keeps the
        // big one.
        for (HICON each : m_hWnd->icons)
            if (each)
                icon.addPixmap(IconPixmap(each));
        widget->setWindowIcon(icon);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_SYSCOMMAND:
        // Close asks the dialog to cancel, as the dialog manager turns WM_CLOSE
        // into IDCANCEL.
        if ((wParam & SC_COMMAND_MASK) == SC_CLOSE)
            return Dispatch(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(IDCANCEL), BN_CLICKED), 0);
        return 0;
    case WM_ICONERASEBKGND:
        if (HDC dc = reinterpret_cast<HDC>(wParam); dc && widget)
            dc->painter.fillRect(widget->rect(), widget->palette().window());
        return 0;
    default:
        return 0;
    }
}

// Binds a member to the control with this id. A repeated exchange leaves a bound member alone; a
// missing dialog or unknown id sets m_failed.
void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.m_hWnd)
        return;
    const HWND dialog = dx->m_pDlgWnd->m_hWnd;
    if (dialog)
        for (HWND each : dialog->controls)
            if (each->id == id) {
                // From here WindowObject, and so GetDlgItem, returns this member even if a wrapper
                // was handed out earlier.
                control.Attach(each);
                return;
            }
    dx->m_failed = true;
}
