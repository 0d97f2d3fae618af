/*
 * Routes each box request to the test hook or, without one, to the system dialog.
 */
#include "message_box.h"

#include "system_dialogs.h"
#include "test_hook.h"

void SetMessageBoxHook(MessageBoxHook hook)
{
    TestHook<MessageBoxHook>::Set(std::move(hook));
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    // Null strings become empty because std::string cannot be built from null.
    const MessageBoxRequest request{owner, text ? text : "", caption ? caption : "", type};
    if (const MessageBoxHook hook = TestHook<MessageBoxHook>::Get())
        return hook(request);
    return ShowSystemMessageBox(request);
}
