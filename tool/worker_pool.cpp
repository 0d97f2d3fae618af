#include "worker_pool.h"

#include <algorithm>

#include "realign_stack.h"

WorkerPool::WorkerPool(unsigned helpers)
{
    threads_.reserve(helpers);
    for (unsigned k = 0; k < helpers; ++k)
        threads_.emplace_back([this, k] { Serve(k + 1); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void WorkerPool::Run(unsigned pieces, const std::function<void(unsigned, unsigned)>& piece)
{
    if (pieces == 0)
        return;
    const bool helped = pieces > 1 && !threads_.empty();
    {
        // A helper late for the last task may still be about to find it done:
        // the counter is reset only when none is left taking.
        std::unique_lock<std::mutex> lock(mutex_);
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
    TakePieces(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
}

void WorkerPool::TakePieces(unsigned thread)
{
    unsigned done = 0;
    for (unsigned k = next_.fetch_add(1); k < pieces_; k = next_.fetch_add(1)) {
        (*task_)(k, thread);
        ++done;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ -= done;
    if (thread != 0)
        --taking_;
    if (pending_ == 0 || taking_ == 0)
        done_.notify_all();
}

REALIGN_STACK void WorkerPool::Serve(unsigned thread)
{
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_)
            return;
        seen = generation_;
        ++taking_;
        lock.unlock();
        TakePieces(thread);
        lock.lock();
    }
}
