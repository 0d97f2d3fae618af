/*
 * Carries out combo box and progress bar calls on the Qt widgets behind their handles. Each method
 * passes a lambda to SendCall or SendCallFor, and the widget is looked up inside it. If the handle
 * leads to no widget of the expected kind, combo calls give CB_ERR and progress calls give 0 or do
 * nothing.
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
    return qobject_cast<Widget*>(WidgetOf(hwnd));
}

} // namespace

int CComboBox::AddString(const char* text)
{
    return SendCallFor(CB_ERR, [&] {
        auto* combo = As<QComboBox>(m_hWnd);
        if (!combo)
            return CB_ERR;
        combo->addItem(ToQString(text));
        // The new item goes last, so the first string added to an empty list returns 0.
        return combo->count() - 1;
    });
}

int CComboBox::GetCount() const
{
    return SendCallFor(CB_ERR, [&] {
        auto* combo = As<QComboBox>(m_hWnd);
        return combo ? combo->count() : CB_ERR;
    });
}

int CComboBox::GetCurSel() const
{
    return SendCallFor(CB_ERR, [&] {
        auto* combo = As<QComboBox>(m_hWnd);
        return combo ? combo->currentIndex() : CB_ERR;
    });
}

int CComboBox::SetCurSel(int index)
{
    return SendCallFor(CB_ERR, [&] {
        auto* combo = As<QComboBox>(m_hWnd);
        // Index -1 is accepted and clears the selection; with 3 items, -1 to 2 pass.
        if (!combo || index < -1 || index >= combo->count())
            return CB_ERR;
        combo->setCurrentIndex(index);
        return index;
    });
}

void CProgressCtrl::SetRange(short lower, short upper)
{
    SendCall([&] {
        if (auto* bar = As<QProgressBar>(m_hWnd))
            bar->setRange(lower, upper);
    });
}

int CProgressCtrl::SetPos(int position)
{
    return SendCallFor(0, [&] {
        auto* bar = As<QProgressBar>(m_hWnd);
        if (!bar)
            return 0;
        const int previous = bar->value();
        // QProgressBar ignores values outside its range, so they are clamped: with 0 to 100, 150
        // becomes 100.
        bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
        return previous;
    });
}

int CProgressCtrl::GetPos() const
{
    return SendCallFor(0, [&] {
        auto* bar = As<QProgressBar>(m_hWnd);
        return bar ? bar->value() : 0;
    });
}
