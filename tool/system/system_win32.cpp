#include "system/system.h"

#include <bitset>
#include <climits>
#include <optional>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
// windows.h before shellapi.h, which needs its types.
#include <windows.h>
#include <shellapi.h>

namespace sys {
namespace {

// UTF-16 to UTF-8. An unpaired surrogate, which no UTF-8 text can hold, is
// written in the three-byte form of its value: the name still echoes, but
// Widen refuses it, so it opens no file instead of one with a similar name.
std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        auto c = static_cast<char32_t>(*p);
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(p[1]) - 0xDC00);
            ++p;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// UTF-8 to UTF-16; nothing when the text is not valid UTF-8.
std::optional<std::wstring> Widen(const char* text)
{
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide.data(), length) != length)
        return std::nullopt;
    wide.pop_back();  // the terminator
    return wide;
}

std::FILE* Open(const char* name, const wchar_t* mode)
{
    const std::optional<std::wstring> wide = Widen(name);
    return wide ? _wfopen(wide->c_str(), mode) : nullptr;
}

// The volume and index that identify an existing file (or directory).
std::optional<BY_HANDLE_FILE_INFORMATION> Identity(const char* name)
{
    const std::optional<std::wstring> wide = Widen(name);
    if (!wide)
        return std::nullopt;
    // No access asked for, every sharing allowed: looking never disturbs.
    const HANDLE file = CreateFileW(wide->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    (void)CloseHandle(file);
    if (!known)
        return std::nullopt;
    return info;
}

}  // namespace

void PrepareStreams()
{
    // Binary mode, whatever the stream was inherited in: the lines carry their
    // "\r\n" already. The C runtime's text mode would write a line to a
    // character device (Wine's NUL, a terminal) in pieces, each with a check
    // for a console, a tenth of a millisecond apiece under Wine. A broken pipe
    // is a failed write here, never a signal.
    (void)_setmode(_fileno(stdout), _O_BINARY);
    (void)_setmode(_fileno(stderr), _O_BINARY);
}

const char* LineEnd() { return "\r\n"; }

std::vector<std::string> Arguments(int, char**)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int k = 0; k < count; ++k)
        arguments.push_back(Narrow(wide[k]));
    (void)LocalFree(wide);
    return arguments;
}

std::FILE* OpenForReading(const char* name) { return Open(name, L"rb"); }
std::FILE* OpenForWriting(const char* name)
{
    // A new file is made as new: opened to be emptied ("wb"), it is truncated
    // even when it was just made (so Wine does it), and on ext4 the close of
    // a truncated file writes back everything written to it while the caller
    // waits (36 ms for 160 MB). An existing file, or a name that cannot be
    // made so, is opened to be emptied.
    if (const std::optional<std::wstring> wide = Widen(name)) {
        const int fd = _wopen(wide->c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd != -1) {
            if (std::FILE* file = _fdopen(fd, "wb"))
                return file;
            (void)_close(fd);
        }
    }
    return Open(name, L"wb");
}

bool SameFile(const char* first, const char* second)
{
    // The second name first: the output usually does not exist yet, and then
    // the input is not looked at. Asking a file for its identity is the
    // costly part (under Wine it asks for the volume's, 2 ms).
    const auto b = Identity(second);
    if (!b)
        return false;
    const auto a = Identity(first);
    return a && a->dwVolumeSerialNumber == b->dwVolumeSerialNumber &&
           a->nFileIndexHigh == b->nFileIndexHigh && a->nFileIndexLow == b->nFileIndexLow;
}

std::size_t ReadAvailable(std::FILE* file, std::uint8_t* into, std::size_t most)
{
    // The input is opened in binary mode, so this reads the bytes unchanged;
    // on a pipe it returns what has arrived.
    const int got = _read(_fileno(file), into, static_cast<unsigned>(most < INT_MAX ? most : INT_MAX));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool ReadCanWait(std::FILE* file)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    return GetFileType(handle) != FILE_TYPE_DISK;
}

std::optional<std::uint64_t> BytesLeft(std::FILE* file)
{
    if (!IsFileOnDisk(file))
        return std::nullopt;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    LARGE_INTEGER size;
    const __int64 at = _lseeki64(_fileno(file), 0, SEEK_CUR);
    if (!GetFileSizeEx(handle, &size) || at < 0)
        return std::nullopt;
    return at < size.QuadPart ? static_cast<std::uint64_t>(size.QuadPart - at) : 0;
}

bool IsFileOnDisk(std::FILE* file)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    return GetFileType(handle) == FILE_TYPE_DISK;
}

unsigned CoresAtHand()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
        return 1;
    return static_cast<unsigned>(std::bitset<8 * sizeof process>(process).count());
}

}  // namespace sys
