#include "native.h"
#include "system_dialogs.h"
#include "win32_delivery.h"
#include "wnd.h"

std::optional<std::string> ChooseSystemFile(const FileDialogRequest& request, CWnd* parent)
{
    // Without a parent the running dialog owns the file dialog. Both kinds
    // are the system's open dialog; this program asks for no other.
    const HWND owner = parent ? parent->GetSafeHwnd() : ActiveDialogWindowOfThisThread();
    return native::ChooseOpenFile(
        native::OpenFileRequest{owner, request.defaultExt, request.fileName, request.flags, request.filters});
}
