// Dropped files on this system: the shell's drop (an HDROP, which the layer's
// stands for as it is) and the windows that take it.
#include "drop_files.h"

#include "dropped_files.h"
#include "handles.h"
#include "native_drop.h"
#include "wnd.h"

#include <string>

void CWnd::DragAcceptFiles(BOOL accept)
{
    SendCall([&] {
        if (m_hWnd)
            native::AcceptFiles(m_hWnd, accept != FALSE);
    });
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    return SendCallFor<CWnd*>(nullptr, [&]() -> CWnd* {
        const HWND child = m_hWnd ? native::ChildAt(m_hWnd, point.x, point.y) : nullptr;
        if (!child)
            return nullptr;
        return child == m_hWnd ? const_cast<CWnd*>(this) : WindowObject(child);
    });
}

UINT DroppedFileCount(HDROP drop)
{
    return native::DropFileCount(drop);
}

std::string DroppedFilePath(HDROP drop, UINT index)
{
    return native::DroppedFile(drop, index);
}

BOOL DragQueryPoint(HDROP drop, POINT* point)
{
    return native::DropPoint(drop, &point->x, &point->y) ? TRUE : FALSE;
}

void DragFinish(HDROP drop)
{
    native::FinishDrop(drop);
}
