/*
 * Carries combo box and progress bar calls to the Qt widgets behind the window handles. Each
 * method first checks its thread: away from the window's own thread it hands a call to itself to
 * SendCall, and that second entry does the work. Results come back through a local captured by
 * reference, preset to the value the caller gets if the call is not run.
 */
#include "controls.h"

#include "window_handle.h"

#include <QComboBox>
#include <QProgressBar>

#include <algorithm>

namespace {

template <typename Widget>
Widget* As(HWND hwnd)
{
    // The cast gives null for a null widget or one of another class, so callers test the result.
    return qobject_cast<Widget*>(WidgetOf(hwnd));
}

} // namespace

int CComboBox::AddString(const char* text)
{
    if (!OnOwnThread()) {
        int index = CB_ERR;
        SendCall([&] { index = AddString(text); });
        return index;
    }
    auto* combo = As<QComboBox>(m_hWnd);
    if (!combo)
        return CB_ERR;
    combo->addItem(ToQString(text));
    return combo->count() - 1;
}

int CComboBox::GetCount() const
{
    if (!OnOwnThread()) {
        int count = CB_ERR;
        const_cast<CComboBox*>(this)->SendCall([&] { count = GetCount(); });
        return count;
    }
    auto* combo = As<QComboBox>(m_hWnd);
    return combo ? combo->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    if (!OnOwnThread()) {
        int index = CB_ERR;
        const_cast<CComboBox*>(this)->SendCall([&] { index = GetCurSel(); });
        return index;
    }
    auto* combo = As<QComboBox>(m_hWnd);
    return combo ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    if (!OnOwnThread()) {
        int result = CB_ERR;
        SendCall([&] { result = SetCurSel(index); });
        return result;
    }
    auto* combo = As<QComboBox>(m_hWnd);
    // With three items, -1 to 2 pass. Clearing with -1 returns -1, the same value as CB_ERR.
    if (!combo || index < -1 || index >= combo->count())
        return CB_ERR;
    combo->setCurrentIndex(index);
    return index;
}

void CProgressCtrl::SetRange(short lower, short upper)
{
    if (!OnOwnThread()) {
        SendCall([&] { SetRange(lower, upper); });
        return;
    }
    if (auto* bar = As<QProgressBar>(m_hWnd))
        bar->setRange(lower, upper);
}

int CProgressCtrl::SetPos(int position)
{
    if (!OnOwnThread()) {
        int previous = 0;
        SendCall([&] { previous = SetPos(position); });
        return previous;
    }
    auto* bar = As<QProgressBar>(m_hWnd);
    if (!bar)
        return 0;
    const int previous = bar->value();
    // QProgressBar ignores a value outside its range, so the position is clamped first: with a
    // range of 0 to 100, 130 becomes 100.
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    return previous;
}

int CProgressCtrl::GetPos() const
{
    if (!OnOwnThread()) {
        int position = 0;
        const_cast<CProgressCtrl*>(this)->SendCall([&] { position = GetPos(); });
        return position;
    }
    auto* bar = As<QProgressBar>(m_hWnd);
    return bar ? bar->value() : 0;
}
