/*
 * Answers questions about paths through stat, which follows symbolic links.
 */
#include "file_identity.h"

#include <sys/stat.h>

bool IsSameFile(const char* first, const char* second)
{
    struct stat a {};
    struct stat b {};
    // Device and inode together identify a file; a failed stat gives false.
    return stat(first, &a) == 0 && stat(second, &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool IsDirectory(const char* path)
{
    struct stat s {};
    return stat(path, &s) == 0 && S_ISDIR(s.st_mode);
}
