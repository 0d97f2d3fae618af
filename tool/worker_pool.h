#pragma once
// A fixed set of threads that run the parts of one task at a time together
// with the calling thread, which waits until all parts are done.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    // `helpers` threads besides the caller; 0 runs every task on the caller.
    explicit WorkerPool(unsigned helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The parts a task can be split into: the helpers and the caller.
    unsigned Size() const { return static_cast<unsigned>(threads_.size()) + 1; }

    // Runs part(0) .. part(parts - 1), parts at most Size(), part 0 on the
    // caller, and returns when all have returned.
    void Run(unsigned parts, const std::function<void(unsigned)>& part);

private:
    void Serve(unsigned index);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(unsigned)>* task_ = nullptr;
    unsigned parts_ = 0;
    unsigned pending_ = 0;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
};
