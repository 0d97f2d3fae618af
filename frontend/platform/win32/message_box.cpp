#include "native.h"
#include "system_dialogs.h"
#include "win32_delivery.h"

int ShowSystemMessageBox(const MessageBoxRequest& request)
{
    if (!ActiveDialogWindow())
        return IDOK;
    // The system's box on the calling thread: with an owner it is modal over
    // the owner's dialog, without one it blocks no window.
    const int answer = native::AskMessageBox(request.owner, request.text, request.caption, request.type);
    return answer == IDCANCEL ? IDCANCEL : IDOK;
}
