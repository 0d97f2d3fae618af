#include "worker_pool.h"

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

void WorkerPool::Run(unsigned parts, const std::function<void(unsigned)>& part)
{
    if (parts > 1) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            task_ = &part;
            parts_ = parts;
            pending_ = parts - 1;
            ++generation_;
        }
        wake_.notify_all();
    }
    part(0);
    if (parts > 1) {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
        task_ = nullptr;
    }
}

REALIGN_STACK void WorkerPool::Serve(unsigned index)
{
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_)
            return;
        seen = generation_;
        if (index >= parts_)
            continue;
        const std::function<void(unsigned)>& part = *task_;
        lock.unlock();
        part(index);
        lock.lock();
        if (--pending_ == 0)
            done_.notify_one();
    }
}
