// The parts of CWnd that are the same on every system.
#include "wnd.h"

#include "message_box.h"
#include "call_delivery.h"

#include <atomic>

CWnd::~CWnd()
{
    if (OnOwnThread())
        Detach();
}

void CWnd::SendCall(const std::function<void()>& fn) const
{
    if (OnOwnThread()) {
        fn();
        return;
    }
    DeliverCall(std::atomic_load(&m_life), fn);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type)
{
    return ShowMessageBox(m_hWnd, text, caption, type);
}
