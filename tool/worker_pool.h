#pragma once
// A fixed set of threads that run the pieces of one task at a time together
// with the calling thread, which waits until all pieces are done. Each thread
// takes the next piece not yet taken, so a thread that the system holds back
// delays the task by one piece at most, not by a fixed share of it.

#include <atomic>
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

    // The threads that take pieces: the helpers and the caller.
    unsigned Size() const { return static_cast<unsigned>(threads_.size()) + 1; }

    // Runs piece(k, thread) for k = 0 .. pieces - 1, each once, `thread`
    // (below Size()) naming the thread that runs it, 0 for the caller; returns
    // when all have returned.
    void Run(unsigned pieces, const std::function<void(unsigned piece, unsigned thread)>& piece);

private:
    void Serve(unsigned thread);
    void TakePieces(unsigned thread);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(unsigned, unsigned)>* task_ = nullptr;
    unsigned pieces_ = 0;
    std::atomic<unsigned> next_{0};   // the next piece to take
    unsigned pending_ = 0;            // pieces not yet done
    unsigned taking_ = 0;             // helpers between their first and last take
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
};
