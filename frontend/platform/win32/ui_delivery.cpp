#include "ui_delivery.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

struct DialogLife {
    const CWnd* dialog;
    native::Window window;
    std::thread::id thread;
    bool ended = false;
};

namespace {

// Worker threads may still deliver while statics are destroyed at exit, so the
// shared state is created once and never destroyed.
struct Delivery {
    std::mutex mutex;
    std::vector<DialogLifePtr> running;   // in start order
};

Delivery& TheDelivery()
{
    static Delivery* delivery = new Delivery;
    return *delivery;
}

bool HasEnded(const DialogLifePtr& life)
{
    std::lock_guard<std::mutex> lock(TheDelivery().mutex);
    return life->ended;
}

} // namespace

DialogLifePtr StartDialogLife(const CWnd* dialog, native::Window window)
{
    auto life = std::make_shared<DialogLife>();
    life->dialog = dialog;
    life->window = window;
    life->thread = std::this_thread::get_id();
    Delivery& d = TheDelivery();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.running.push_back(life);
    return life;
}

void EndDialogLife(const DialogLifePtr& life, bool mainWindow)
{
    Delivery& d = TheDelivery();
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        if (life->ended)
            return;
        life->ended = true;
        d.running.erase(std::remove(d.running.begin(), d.running.end(), life), d.running.end());
    }
    if (!mainWindow)
        return;
    // A worker inside a MainWndAccess may be blocked sending to this thread;
    // its message is let in (and dropped) while the gate is awaited.
    std::unique_lock<std::shared_mutex> gate(MainWindowGate(), std::defer_lock);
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
    return native::Send(life->window, native::kDeliverCall, 0, call) != 0;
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
    Delivery& d = TheDelivery();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.running.empty() ? nullptr : d.running.back()->window;
}

native::Window ActiveDialogWindowOfThisThread()
{
    Delivery& d = TheDelivery();
    std::lock_guard<std::mutex> lock(d.mutex);
    for (auto it = d.running.rbegin(); it != d.running.rend(); ++it)
        if ((*it)->thread == std::this_thread::get_id())
            return (*it)->window;
    return nullptr;
}

bool IsDialogRunning(const CWnd* dialog)
{
    Delivery& d = TheDelivery();
    std::lock_guard<std::mutex> lock(d.mutex);
    return std::any_of(d.running.begin(), d.running.end(),
                       [dialog](const DialogLifePtr& life) { return life->dialog == dialog; });
}

std::shared_mutex& MainWindowGate()
{
    static std::shared_mutex* gate = new std::shared_mutex;
    return *gate;
}
