#include "win32_delivery.h"

namespace {

native::Window WindowOf(const DialogLifePtr& life)
{
    return life ? static_cast<native::Window>(life->window) : nullptr;
}

} // namespace

// A call being delivered waits in SendMessage until the dialog's thread handles
// the message (RunDeliveredCall drops it now) or the window is gone: nothing
// is held here to let go.
void DialogLifeEnded(const DialogLife&) {}

// A worker inside a MainWndAccess may be blocked sending to this thread; its
// message is let in (and dropped) while the gate is awaited.
void AwaitMainWindowGate(std::unique_lock<std::shared_mutex>& gate)
{
    native::RunSentMessagesUntil([&] { return gate.try_lock(); });
}

bool DeliverCall(const DialogLifePtr& life, const std::function<void()>& fn)
{
    if (!life || HasEnded(life))
        return false;
    if (life->thread == std::this_thread::get_id()) {
        fn();
        return true;
    }
    // A window that is gone answers 0 at once: the call reaches nothing.
    const auto call = reinterpret_cast<std::intptr_t>(&fn);
    return native::Send(WindowOf(life), native::kDeliverCall, 0, call) != 0;
}

bool RunDeliveredCall(const DialogLifePtr& life, std::intptr_t call)
{
    if (!life || HasEnded(life))
        return false;
    (*reinterpret_cast<const std::function<void()>*>(call))();
    return true;
}

native::Window ActiveDialogWindow()
{
    return WindowOf(InnermostDialogLife());
}

native::Window ActiveDialogWindowOfThisThread()
{
    return WindowOf(InnermostDialogLifeOfThisThread());
}
