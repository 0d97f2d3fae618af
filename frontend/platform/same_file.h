// Whether two paths name one existing file.
#pragma once

// True when both paths exist and name the same file (same device and inode, so
// hard and symbolic links count as the same file).
bool IsSameFile(const char* first, const char* second);
