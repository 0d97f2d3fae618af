// The Win32 calls behind the harness's drops (see harness_native.h for why
// they sit apart).
#pragma once

#include "native.h"

#include <string>
#include <vector>

namespace harness_native {

// Whether window takes dropped files (WS_EX_ACCEPTFILES).
bool AcceptsFiles(native::Window window);
// Sends window WM_DROPFILES with a drop of paths at its client point x, y.
void SendDrop(native::Window window, int x, int y, const std::vector<std::string>& paths);

} // namespace harness_native
