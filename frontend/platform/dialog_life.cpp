/*
 * Keeps the running dialogs in a list behind one mutex. A run enters the list in StartDialogLife
 * and leaves it in EndDialogLife. The lookups copy a shared pointer out while the lock is held, so
 * a life stays valid for its holder even after it has left the list; HasEnded tells whether that
 * has happened.
 */
#include "dialog_life.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<DialogLifePtr>& Running()   // in start order, under DialogLifeMutex()
{
    // Allocated once and not freed, so threads still running at exit find the list intact.
    static auto* running = new std::vector<DialogLifePtr>;
    return *running;
}

} // namespace

std::mutex& DialogLifeMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

DialogLifePtr StartDialogLife(const CWnd* dialog, void* window)
{
    auto life = std::make_shared<DialogLife>();
    life->dialog = dialog;
    life->window = window;
    life->thread = std::this_thread::get_id();
    std::lock_guard<std::mutex> lock(DialogLifeMutex());
    Running().push_back(life);
    return life;
}

void EndDialogLife(const DialogLifePtr& life, bool mainWindow)
{
    {
        std::lock_guard<std::mutex> lock(DialogLifeMutex());
        // Tested and set under one lock, so the hook below runs once for each life.
        if (life->ended)
            return;
        life->ended = true;
        auto& running = Running();
        running.erase(std::remove(running.begin(), running.end(), life), running.end());
        // The mutex is held here and is not recursive, so the hook must not lock it again.
        DialogLifeEnded(*life);
    }
    // The mutex is released by now; waiting for the gate with it held would block lookups from
    // other threads.
    if (mainWindow) {
        // Taken and released at once: waits for every MainWndAccess alive now.
        std::unique_lock<std::shared_mutex> gate(MainWindowGate(), std::defer_lock);
        AwaitMainWindowGate(gate);
    }
}

bool HasEnded(const DialogLifePtr& life)
{
    std::lock_guard<std::mutex> lock(DialogLifeMutex());
    return life->ended;
}

DialogLifePtr OutermostDialogLife()
{
    std::lock_guard<std::mutex> lock(DialogLifeMutex());
    return Running().empty() ? nullptr : Running().front();
}

DialogLifePtr InnermostDialogLife()
{
    std::lock_guard<std::mutex> lock(DialogLifeMutex());
    return Running().empty() ? nullptr : Running().back();
}

DialogLifePtr InnermostDialogLifeOfThisThread()
{
    std::lock_guard<std::mutex> lock(DialogLifeMutex());
    const auto& running = Running();
    // Searched from the back, so of nested dialogs on one thread the latest started is found.
    const auto found = std::find_if(running.rbegin(), running.rend(), [](const DialogLifePtr& life) {
        return life->thread == std::this_thread::get_id();
    });
    return found == running.rend() ? nullptr : *found;
}

bool IsDialogRunning(const CWnd* dialog)
{
    std::lock_guard<std::mutex> lock(DialogLifeMutex());
    const auto& running = Running();
    return std::any_of(running.begin(), running.end(),
                       [dialog](const DialogLifePtr& life) { return life->dialog == dialog; });
}

std::shared_mutex& MainWindowGate()
{
    static auto* gate = new std::shared_mutex;
    return *gate;
}
