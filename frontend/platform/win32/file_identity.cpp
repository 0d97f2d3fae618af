/*
 * Answers questions about paths by asking the file system instead of comparing their text, so two
 * spellings or links that lead to one file compare equal. IsSameFile opens each path briefly for
 * its identity, while IsDirectory needs only the attributes. A path that cannot be converted or
 * queried makes either answer false.
 */
#include "file_identity.h"

#include "utf16.h"

#include <windows.h>

namespace {

// The volume serial number and file index of an existing file or directory.
struct FileId {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;
};

std::optional<FileId> IdOf(const char* path)
{
    const std::optional<std::wstring> wide = ToUtf16(path);
    if (!wide)
        return std::nullopt;
    // No access right is needed to read the identity; backup semantics open
    // directories too.
    HANDLE file = CreateFileW(wide->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const BOOL known = GetFileInformationByHandle(file, &info);
    // Closed before the result is tested, so the handle is released on both outcomes.
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

} // namespace

bool IsSameFile(const char* first, const char* second)
{
    const std::optional<FileId> a = IdOf(first);
    const std::optional<FileId> b = IdOf(second);
    // Two missing files are not the same file: both identities must exist before their fields are
    // read.
    return a && b && a->volume == b->volume && a->indexHigh == b->indexHigh &&
           a->indexLow == b->indexLow;
}

bool IsDirectory(const char* path)
{
    const std::optional<std::wstring> wide = ToUtf16(path);
    if (!wide)
        return false;
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    // The failure value has all bits set, the directory bit included, so it must be ruled out
    // first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
