/*
 * Builds the memory block of a file drop by hand and sends it to a window, with a separate check
 * of whether that window accepts drops.
 */
#include <windows.h>
#include <shlobj.h>

#include "harness_drop_native.h"
#include "utf16.h"

#include <cstring>

namespace harness_native {

bool AcceptsFiles(native::Window window)
{
    return (GetWindowLongW(reinterpret_cast<HWND>(window), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
}

void SendDrop(native::Window window, int x, int y, const std::vector<std::string>& paths)
{
    // DROPFILES, then each path with its NUL, then one more NUL; the window's
    // DragFinish frees it.
    std::wstring list;
    for (const std::string& path : paths) {
        list += ToUtf16(path).value_or(std::wstring());
        list += L'\0';
    }
    list += L'\0';
    // The header is followed by every UTF-16 unit, NULs included: one path of 3 characters makes 3
    // + 1 + 1 = 5 units, 10 bytes.
    const SIZE_T bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = POINT{x, y};
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(),
                list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    // Sent, not posted, so the window has handled the drop when this returns.
    SendMessageW(reinterpret_cast<HWND>(window), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

} // namespace harness_native
