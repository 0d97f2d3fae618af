/*
 * Holds a painter open on a window's widget for the lifetime of the object and draws icons through
 * it, failing when the window has no widget or the icon no picture.
 */
#include "paint_dc.h"

#include "messages.h"
#include "window_handle.h"
#include "wnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_dc(std::make_unique<HDC__>())
{
    if (QWidget* widget = WidgetOf(wnd->GetSafeHwnd()))
        m_dc->painter.begin(widget);
}

CPaintDC::~CPaintDC() = default;

BOOL CPaintDC::DrawIcon(int x, int y, HICON icon)
{
    const QPixmap pixmap = IconPixmap(icon);
    if (pixmap.isNull() || !m_dc->painter.isActive())
        return FALSE;
    m_dc->painter.drawPixmap(x, y, pixmap);
    return TRUE;
}

int GetSystemMetrics(int index)
{
    return index == SM_CXICON || index == SM_CYICON ? 32 : 0;
}
