/*
 * Ties a paint pass to an object's lifetime and draws through the system's device context; without
 * a window nothing starts and DrawIcon returns FALSE.
 */
#include "paint_dc.h"

#include "handles.h"
#include "wnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_dc(std::make_unique<HDC__>())
{
    if (wnd->GetSafeHwnd())
        native::StartPaint(wnd->GetSafeHwnd(), &m_dc->paint);
}

CPaintDC::~CPaintDC()
{
    native::FinishPaint(&m_dc->paint);
}

BOOL CPaintDC::DrawIcon(int x, int y, HICON icon)
{
    return native::DrawIconAt(m_dc->paint.dc, x, y, NativeIcon(icon)) ? TRUE : FALSE;
}

int GetSystemMetrics(int index)
{
    return native::SystemMetric(index);
}
