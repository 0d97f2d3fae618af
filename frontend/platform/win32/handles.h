// Backend-internal: what the layer's handles stand for on this system. A window
// handle is the system's own; icons and device contexts are translated at the
// system calls.
#pragma once

#include "native.h"
#include "types.h"

class CWnd;

// A paint device context: the system's paint record while WM_PAINT runs.
struct HDC__ {
    native::Paint paint;
};

// The system's icon for a layer icon (loaded from the program's resources by
// its id), and back; null for null or an icon the program lacks.
native::Handle NativeIcon(HICON icon);
HICON LayerIcon(native::Handle icon);

// The layer object attached to a window (a dialog or a bound control), or null.
CWnd* AttachedWindow(HWND window);
// The object attached to a window, or else one the layer makes for it and
// frees with its dialog's objects (GetDlgItem's).
CWnd* WindowObject(HWND window);

// Detaches every object bound to the dialog or its controls and frees the
// objects the layer made for them (GetDlgItem's, the system menu's).
void ReleaseWindowObjects(HWND dialog);
