// What a path names, where the C library cannot tell.
#pragma once

// True when both paths exist and name the same file: the same device and inode,
// or on Windows the same volume serial number and file index, so hard and
// symbolic links count as the same file.
bool IsSameFile(const char* first, const char* second);

// True when the path names an existing directory (which fopen opens for reading
// on some systems, as if it were a file).
bool IsDirectory(const char* path);
