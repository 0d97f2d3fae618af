// Files dropped on a window that accepts them (CWnd::DragAcceptFiles): the
// window gets WM_DROPFILES, whose wParam is the drop. Its handler reads the
// files and the point and ends with DragFinish, which frees the drop.
#pragma once

#include "types.h"

// Asked with kDragQueryCount as index: the number of files. Otherwise the
// length in bytes of file index's path (UTF-8), without the terminating NUL;
// with a buffer, the path is copied into it, cut to size - 1 bytes and ended
// by a NUL, and the length copied is returned. 0 for an index out of range.
constexpr UINT kDragQueryCount = 0xFFFFFFFFu;
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);

// Where the files were dropped, in the client area of the window that got
// them. TRUE when that was its client area, FALSE when its frame.
BOOL DragQueryPoint(HDROP drop, POINT* point);

// Frees the drop; it is not to be used after.
void DragFinish(HDROP drop);
