// Layer-internal: the toolkit's key codes as the virtual keys that the dialog
// manager's rules and key filters read.
#pragma once

#include "types.h"

// The virtual key of a key press, or 0 for keys the layer does not report.
WPARAM VirtualKey(int key);
