#include "message_box.h"

#include "native.h"
#include "test_hook.h"
#include "ui_delivery.h"

void SetMessageBoxHook(MessageBoxHook hook)
{
    TestHook<MessageBoxHook>::Set(std::move(hook));
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    const MessageBoxRequest request{owner, text ? text : "", caption ? caption : "", type};
    if (const MessageBoxHook hook = TestHook<MessageBoxHook>::Get())
        return hook(request);
    if (!ActiveDialogWindow())
        return IDOK;
    // The system's box on the calling thread: with an owner it is modal over
    // the owner's dialog, without one it blocks no window.
    const int answer = native::AskMessageBox(owner, request.text, request.caption, request.type);
    return answer == IDCANCEL ? IDCANCEL : IDOK;
}
