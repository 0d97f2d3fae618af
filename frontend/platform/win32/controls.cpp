/*
 * Turns combo box and progress bar calls into window messages. Each method passes a callable to
 * SendCall or SendCallFor, and the window handle is tested inside that callable, so the test and
 * the send happen together when it runs. Without a window, combo calls yield CB_ERR and progress
 * calls yield 0 or do nothing.
 */
#include "controls.h"

#include "native.h"

int CComboBox::AddString(const char* text)
{
    return SendCallFor(CB_ERR, [&] {
        if (!m_hWnd)
            return CB_ERR;
        const auto index = native::SendTextMessage(m_hWnd, native::kCbAddString, text ? text : "");
        // Folds every negative answer into CB_ERR, so callers need to test for one value only.
        return index < 0 ? CB_ERR : static_cast<int>(index);
    });
}

int CComboBox::GetCount() const
{
    return SendCallFor(CB_ERR, [&] {
        return m_hWnd ? static_cast<int>(native::Send(m_hWnd, native::kCbGetCount, 0, 0)) : CB_ERR;
    });
}

int CComboBox::GetCurSel() const
{
    return SendCallFor(CB_ERR, [&] {
        // CB_ERR also comes back from a live combo box that has no selection.
        return m_hWnd ? static_cast<int>(native::Send(m_hWnd, native::kCbGetCurSel, 0, 0)) : CB_ERR;
    });
}

int CComboBox::SetCurSel(int index)
{
    return SendCallFor(CB_ERR, [&] {
        if (!m_hWnd)
            return CB_ERR;
        // Index -1 clears the selection, and the control answers CB_ERR for that even though it
        // worked.
        return static_cast<int>(
            native::Send(m_hWnd, native::kCbSetCurSel, static_cast<std::uintptr_t>(index), 0));
    });
}

void CProgressCtrl::SetRange(short lower, short upper)
{
    SendCall([&] {
        if (m_hWnd)
            native::Send(m_hWnd, native::kPbmSetRange32, static_cast<std::uintptr_t>(lower), upper);
    });
}

int CProgressCtrl::SetPos(int position)
{
    // The bar clamps the position to its range itself.
    return SendCallFor(0, [&] {
        // The control answers with the position it had before this call.
        return m_hWnd ? static_cast<int>(native::Send(m_hWnd, native::kPbmSetPos,
                                                      static_cast<std::uintptr_t>(position), 0))
                      : 0;
    });
}

int CProgressCtrl::GetPos() const
{
    return SendCallFor(0, [&] {
        return m_hWnd ? static_cast<int>(native::Send(m_hWnd, native::kPbmGetPos, 0, 0)) : 0;
    });
}
