// Dropped files and the command line: the system calls behind native_drop.h.
#include <windows.h>
#include <shellapi.h>

#include "native_drop.h"
#include "utf16.h"

namespace native {

void AcceptFiles(Window window, bool accept)
{
    DragAcceptFiles(reinterpret_cast<HWND>(window), accept ? TRUE : FALSE);
}

Window ChildAt(Window parent, int x, int y)
{
    return reinterpret_cast<Window>(ChildWindowFromPoint(reinterpret_cast<HWND>(parent), POINT{x, y}));
}

unsigned DropFileCount(HDROP__* drop)
{
    return DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
}

std::string DroppedFile(HDROP__* drop, unsigned index)
{
    const UINT length = DragQueryFileW(drop, index, nullptr, 0);
    if (length == 0)
        return std::string();
    std::wstring path(length + 1, L'\0');
    const UINT copied = DragQueryFileW(drop, index, path.data(), length + 1);
    return ToUtf8(path.data(), copied);
}

bool DropPoint(HDROP__* drop, int* x, int* y)
{
    POINT point{};
    const BOOL client = DragQueryPoint(drop, &point);
    *x = point.x;
    *y = point.y;
    return client != FALSE;
}

void FinishDrop(HDROP__* drop)
{
    DragFinish(drop);
}

std::string ProcessCommandLine()
{
    return ToUtf8(GetCommandLineW());
}

} // namespace native
