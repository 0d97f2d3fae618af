#include "ui_delivery.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QWidget>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

enum class CallState { Pending, Running, Done, Dropped };

struct PendingCall {
    std::function<void()> fn;
    CallState state = CallState::Pending;
};

} // namespace

struct DialogLife {
    const CWnd* dialog;
    QWidget* widget;   // alive until the run has ended
    std::thread::id thread;
    bool ended = false;
    std::vector<std::shared_ptr<PendingCall>> pending;
};

namespace {

// Worker threads may still deliver while statics are destroyed at exit, so the
// shared state is created once and never destroyed.
struct Delivery {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<DialogLifePtr> running;   // in start order
};

Delivery& TheDelivery()
{
    static Delivery* delivery = new Delivery;
    return *delivery;
}

void RunDelivered(const DialogLifePtr& life, const std::shared_ptr<PendingCall>& call)
{
    Delivery& d = TheDelivery();
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        if (call->state != CallState::Pending)
            return;
        call->state = CallState::Running;
        auto& pending = life->pending;
        pending.erase(std::remove(pending.begin(), pending.end(), call), pending.end());
    }
    call->fn();
    std::lock_guard<std::mutex> lock(d.mutex);
    call->state = CallState::Done;
    d.changed.notify_all();
}

} // namespace

DialogLifePtr StartDialogLife(const CWnd* dialog, QWidget* widget)
{
    auto life = std::make_shared<DialogLife>();
    life->dialog = dialog;
    life->widget = widget;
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
        for (const auto& call : life->pending)
            call->state = CallState::Dropped;
        life->pending.clear();
        d.running.erase(std::remove(d.running.begin(), d.running.end(), life), d.running.end());
        d.changed.notify_all();
    }
    if (mainWindow) {
        // Taken and released at once: waits for every MainWndAccess alive now.
        std::unique_lock<std::shared_mutex> gate(MainWindowGate());
    }
}

bool DeliverCall(const DialogLifePtr& life, const std::function<void()>& fn)
{
    if (!life)
        return false;
    Delivery& d = TheDelivery();
    std::unique_lock<std::mutex> lock(d.mutex);
    if (life->ended)
        return false;
    if (life->thread == std::this_thread::get_id()) {
        lock.unlock();
        fn();
        return true;
    }
    auto call = std::make_shared<PendingCall>();
    call->fn = fn;
    life->pending.push_back(call);
    // Posted under the lock: the widget is destroyed only after the run has
    // ended, which needs this lock, so it is alive here.
    QMetaObject::invokeMethod(
        life->widget, [life, call] { RunDelivered(life, call); }, Qt::QueuedConnection);
    d.changed.wait(lock, [&] {
        return call->state == CallState::Done || call->state == CallState::Dropped;
    });
    return call->state == CallState::Done;
}

bool DeliverAndAwait(const DialogLifePtr& life,
                     const std::function<void(QWidget* window, std::function<void()> done)>& start)
{
    auto finished = std::make_shared<bool>(false);
    const std::function<void()> done = [finished] {
        Delivery& d = TheDelivery();
        std::lock_guard<std::mutex> lock(d.mutex);
        *finished = true;
        d.changed.notify_all();
    };
    if (!DeliverCall(life, [&] { start(life->widget, done); }))
        return false;
    Delivery& d = TheDelivery();
    std::unique_lock<std::mutex> lock(d.mutex);
    if (life->thread == std::this_thread::get_id()) {
        while (!*finished && !life->ended) {
            lock.unlock();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            lock.lock();
        }
    } else {
        d.changed.wait(lock, [&] { return *finished || life->ended; });
    }
    return *finished;
}

DialogLifePtr OutermostDialogLife()
{
    Delivery& d = TheDelivery();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.running.empty() ? nullptr : d.running.front();
}

QWidget* ActiveDialogWidget()
{
    Delivery& d = TheDelivery();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.running.empty() ? nullptr : d.running.back()->widget;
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
