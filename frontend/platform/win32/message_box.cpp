#include "message_box.h"

#include "native.h"
#include "ui_delivery.h"

#include <mutex>

namespace {

// Worker threads may ask for a box while statics are destroyed at exit, so the
// hook's state is created once and never destroyed.
struct HookState {
    std::mutex mutex;
    MessageBoxHook hook;
};

HookState& Hooks()
{
    static HookState* state = new HookState;
    return *state;
}

} // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> lock(Hooks().mutex);
    Hooks().hook = std::move(hook);
}

int ShowMessageBox(const char* text, const char* caption, UINT type)
{
    const MessageBoxRequest request{text ? text : "", caption ? caption : "", type};
    MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(Hooks().mutex);
        hook = Hooks().hook;
    }
    if (hook)
        return hook(request);

    // The box runs on the calling thread. The running dialog owns it when the
    // dialog's own thread asks; another thread's box has no owner.
    if (!ActiveDialogWindow())
        return IDOK;
    const int answer = native::AskMessageBox(ActiveDialogWindowOfThisThread(), request.text,
                                             request.caption, request.type);
    return answer == IDCANCEL ? IDCANCEL : IDOK;
}
