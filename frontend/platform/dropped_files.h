// What each backend (qt/, win32/) supplies behind DragQueryFile: the files of
// a drop as the system holds them. Only the layer's own files include this
// header.
#pragma once

#include "types.h"

#include <string>

UINT DroppedFileCount(HDROP drop);
// The path of file index (below the count), UTF-8.
std::string DroppedFilePath(HDROP drop, UINT index);
