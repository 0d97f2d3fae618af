#include "qt_delivery.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QWidget>

#include <algorithm>
#include <condition_variable>
#include <vector>

namespace {

enum class CallState { Pending, Running, Done, Dropped };

struct PendingCall {
    const DialogLife* life;
    std::function<void()> fn;
    CallState state = CallState::Pending;
};

// Under DialogLifeMutex(); never destroyed, as the lives' own state.
struct Pending {
    std::condition_variable changed;
    std::vector<std::shared_ptr<PendingCall>> calls;
};

Pending& ThePending()
{
    static auto* pending = new Pending;
    return *pending;
}

void RunDelivered(const std::shared_ptr<PendingCall>& call)
{
    Pending& p = ThePending();
    {
        std::lock_guard<std::mutex> lock(DialogLifeMutex());
        if (call->state != CallState::Pending)
            return;
        call->state = CallState::Running;
        p.calls.erase(std::remove(p.calls.begin(), p.calls.end(), call), p.calls.end());
    }
    call->fn();
    std::lock_guard<std::mutex> lock(DialogLifeMutex());
    call->state = CallState::Done;
    p.changed.notify_all();
}

QWidget* LifeWidget(const DialogLifePtr& life)
{
    return life ? static_cast<QWidget*>(life->window) : nullptr;
}

} // namespace

// The run's pending calls are dropped and their callers released.
void DialogLifeEnded(const DialogLife& life)
{
    Pending& p = ThePending();
    const auto ofLife = [&life](const std::shared_ptr<PendingCall>& call) {
        return call->life == &life;
    };
    for (const auto& call : p.calls)
        if (ofLife(call))
            call->state = CallState::Dropped;
    p.calls.erase(std::remove_if(p.calls.begin(), p.calls.end(), ofLife), p.calls.end());
    p.changed.notify_all();
}

// A worker inside a MainWndAccess that waits for this thread has been let go by
// DialogLifeEnded (its call dropped), so the gate is simply taken.
void AwaitMainWindowGate(std::unique_lock<std::shared_mutex>& gate)
{
    gate.lock();
}

bool DeliverCall(const DialogLifePtr& life, const std::function<void()>& fn)
{
    if (!life)
        return false;
    Pending& p = ThePending();
    std::unique_lock<std::mutex> lock(DialogLifeMutex());
    if (life->ended)
        return false;
    if (life->thread == std::this_thread::get_id()) {
        lock.unlock();
        fn();
        return true;
    }
    auto call = std::make_shared<PendingCall>();
    call->life = life.get();
    call->fn = fn;
    p.calls.push_back(call);
    // Posted under the lock: the widget is destroyed only after the run has
    // ended, which needs this lock, so it is alive here.
    QMetaObject::invokeMethod(
        LifeWidget(life), [call] { RunDelivered(call); }, Qt::QueuedConnection);
    p.changed.wait(lock, [&] {
        return call->state == CallState::Done || call->state == CallState::Dropped;
    });
    return call->state == CallState::Done;
}

bool DeliverAndAwait(const DialogLifePtr& life,
                     const std::function<void(QWidget* window, std::function<void()> done)>& start)
{
    auto finished = std::make_shared<bool>(false);
    const std::function<void()> done = [finished] {
        std::lock_guard<std::mutex> lock(DialogLifeMutex());
        *finished = true;
        ThePending().changed.notify_all();
    };
    if (!DeliverCall(life, [&] { start(LifeWidget(life), done); }))
        return false;
    std::unique_lock<std::mutex> lock(DialogLifeMutex());
    if (life->thread == std::this_thread::get_id()) {
        while (!*finished && !life->ended) {
            lock.unlock();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            lock.lock();
        }
    } else {
        ThePending().changed.wait(lock, [&] { return *finished || life->ended; });
    }
    return *finished;
}

QWidget* ActiveDialogWidget()
{
    return LifeWidget(InnermostDialogLife());
}
