// Dropped files on this system: the shell's drop (an HDROP, which the layer's
// stands for as it is) and the windows that take it.
#include "drop_files.h"

#include "handles.h"
#include "native_drop.h"
#include "wnd.h"

#include <algorithm>
#include <cstring>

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

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size)
{
    if (index == kDragQueryCount)
        return native::DropFileCount(drop);
    if (index >= native::DropFileCount(drop))
        return 0;
    const std::string path = native::DroppedFile(drop, index);
    if (!buffer)
        return static_cast<UINT>(path.size());
    if (size == 0)
        return 0;
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP drop, POINT* point)
{
    return native::DropPoint(drop, &point->x, &point->y) ? TRUE : FALSE;
}

void DragFinish(HDROP drop)
{
    native::FinishDrop(drop);
}
