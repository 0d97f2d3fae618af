#include "module_path.h"

#include "utf16.h"

#include <windows.h>

#include <vector>

std::string ModuleFileName()
{
    // A path that fills the buffer may have been cut: grow until it fits.
    for (DWORD size = MAX_PATH;; size *= 2) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0)
            return std::string();
        if (length < size)
            return ToUtf8(buffer.data(), length);
        if (size >= 32768)                  // the longest path the system knows
            return std::string();
    }
}
