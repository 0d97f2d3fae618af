#include "worker_pool.h"

#include <algorithm>
#include <chrono>

#include <immintrin.h>

#include "realign_stack.h"

namespace {

// How long a waiting thread watches before it sleeps: the next task of a
// pass, or the last piece of one, usually comes sooner.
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

WorkerPool::WorkerPool(unsigned helpers)
{
    threads_.reserve(helpers);
    for (unsigned k = 0; k < helpers; ++k)
        threads_.emplace_back([this, k] { Serve(k + 1); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<Mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void WorkerPool::Run(unsigned pieces, const std::function<void(unsigned, unsigned)>& piece,
                     const std::function<void()>& meanwhile)
{
    if (pieces == 0) {
        meanwhile();
        return;
    }
    const bool helped = pieces > 1 && !threads_.empty();
    {
        // A helper late for the last task may still be about to find it done:
        // the counter is reset only when none is left taking.
        std::unique_lock<Mutex> lock(mutex_);
        done_.wait(lock, [this] { return taking_ == 0; });
        task_ = &piece;
        pieces_ = pieces;
        pending_ = pieces;
        next_.store(0);
        if (helped)
            ++generation_;
    }
    // Only as many helpers as there are pieces for them.
    const std::size_t wanted = helped ? std::min<std::size_t>(pieces - 1, threads_.size()) : 0;
    for (std::size_t k = 0; k < wanted; ++k)
        wake_.notify_one();
    meanwhile();
    TakePieces(0);
    Watch([this] { return pending_.load() == 0; });
    std::unique_lock<Mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_.load() == 0; });
}

void WorkerPool::TakePieces(unsigned thread)
{
    unsigned done = 0;
    for (unsigned k = next_.fetch_add(1); k < pieces_; k = next_.fetch_add(1)) {
        (*task_)(k, thread);
        ++done;
    }
    std::lock_guard<Mutex> lock(mutex_);
    pending_ -= done;
    if (thread != 0)
        --taking_;
    if (pending_ == 0 || taking_ == 0)
        done_.notify_all();
}

REALIGN_STACK void WorkerPool::Serve(unsigned thread)
{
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
        ++taking_;
        lock.unlock();
        TakePieces(thread);
        lock.lock();
    }
}
