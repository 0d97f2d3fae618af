// Backend-internal: the system calls behind dropped files and the program's
// command line, in plain C++ types (see native.h for why).
#pragma once

#include "native.h"

#include <string>

struct HDROP__;

namespace native {

// Whether window takes files dropped on it (WS_EX_ACCEPTFILES).
void AcceptFiles(Window window, bool accept);
// The child of parent whose rectangle holds the client point x, y; parent
// where none does; null outside parent's client area.
Window ChildAt(Window parent, int x, int y);

unsigned DropFileCount(HDROP__* drop);
// File index of the drop, in UTF-8.
std::string DroppedFile(HDROP__* drop, unsigned index);
// The drop's point in the client area; false when it was on the frame.
bool DropPoint(HDROP__* drop, int* x, int* y);
void FinishDrop(HDROP__* drop);

// The process's command line, in UTF-8, as the system gives it (the
// program's name first).
std::string ProcessCommandLine();

} // namespace native
