#include "engine/worker_pool.h"

#include <algorithm>
#include <chrono>

#include <immintrin.h>

#include "system/realign_stack.h"

namespace {

// How long a waiting thread watches before it sleeps: the next task of a
// pass, or the last piece of one, usually comes sooner. It costs CPU time;
// it saves wall time where waking a thread is slow, as under Wine.
constexpr std::chrono::microseconds kWatchTime{50};

// Returns once `ready()` holds or kWatchTime has passed, whichever is first.
template <typename Ready>
void Watch(const Ready& ready)
{
    const auto until = std::chrono::steady_clock::now() + kWatchTime;
    while (!ready() && std::chrono::steady_clock::now() < until)
        _mm_pause();
}

}  // namespace

WorkerPool::WorkerPool(unsigned helpers) : threads_(helpers)
{
    if (helpers > 0)
        Start(1);
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<Mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Ascending: a helper is joined before those it started, so their
    // threads have been stored when they are joined.
    for (std::thread& t : threads_)
        t.join();
}

// Starts helper `thread`, which starts helpers 2 * thread and 2 * thread + 1
// before anything else (Serve): every helper is started before the one that
// started it can end.
void WorkerPool::Start(unsigned thread)
{
    threads_[thread - 1] = std::thread([this, thread] { Serve(thread); });
}

std::shared_ptr<WorkerPool::Task> WorkerPool::Publish(unsigned pieces, PieceFunction piece)
{
    const auto task = std::make_shared<Task>(pieces, piece);
    // Only as many helpers as there are pieces for them.
    const std::size_t wanted = pieces == 0 ? 0 : std::min<std::size_t>(pieces - 1, threads_.size());
    if (wanted > 0) {
        {
            std::lock_guard<Mutex> lock(mutex_);
            task_ = task;
            ++generation_;
        }
        for (std::size_t k = 0; k < wanted; ++k)
            wake_.notify_one();
    }
    return task;
}

void WorkerPool::Complete(Task& task)
{
    if (task.pieces == 0)
        return;
    TakePieces(task, 0);
    Watch([&] { return task.pending.load() == 0; });
    std::unique_lock<Mutex> lock(mutex_);
    done_.wait(lock, [&] { return task.pending.load() == 0; });
}

void WorkerPool::TakePieces(Task& task, unsigned thread)
{
    unsigned done = 0;
    for (unsigned k = task.next.fetch_add(1); k < task.pieces; k = task.next.fetch_add(1)) {
        task.piece.call(task.piece.callable, k, thread);
        ++done;
    }
    // Whoever completes the last piece wakes the caller, should it sleep:
    // under the mutex, so that the wake cannot fall between its check and
    // its sleep.
    if (done > 0 && task.pending.fetch_sub(done) == done) {
        std::lock_guard<Mutex> lock(mutex_);
        done_.notify_all();
    }
}

REALIGN_STACK void WorkerPool::Serve(unsigned thread)
{
    for (unsigned next = 2 * thread; next <= 2 * thread + 1 && next <= threads_.size(); ++next)
        Start(next);
    std::uint64_t seen = 0;
    std::unique_lock<Mutex> lock(mutex_);
    for (;;) {
        lock.unlock();
        Watch([&] { return generation_.load() != seen; });
        lock.lock();
        wake_.wait(lock, [&] { return stopping_ || generation_.load() != seen; });
        if (stopping_)
            return;
        seen = generation_;
        const std::shared_ptr<Task> task = task_;
        lock.unlock();
        TakePieces(*task, thread);
        lock.lock();
    }
}
