#pragma once
// A fixed set of threads that run the pieces of one task at a time together
// with the calling thread, which waits until all pieces are done. Each thread
// takes the next piece not yet taken, so a thread that the system holds back
// delays the task by one piece at most, not by a fixed share of it. A thread
// that waits, for a task or for its end, first watches for it a short while
// before it sleeps: tasks follow each other closely, and a thread woken from
// sleep takes far longer to start again.

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "thread_sync.h"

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
    // when all have returned. The caller first runs `meanwhile`, while the
    // helpers have started on the pieces, and then takes pieces itself.
    void Run(unsigned pieces, const std::function<void(unsigned piece, unsigned thread)>& piece,
             const std::function<void()>& meanwhile);

private:
    void Serve(unsigned thread);
    void TakePieces(unsigned thread);

    std::vector<std::thread> threads_;
    Mutex mutex_;
    Condition wake_;
    Condition done_;
    const std::function<void(unsigned, unsigned)>* task_ = nullptr;
    unsigned pieces_ = 0;
    std::atomic<unsigned> next_{0};      // the next piece to take
    std::atomic<unsigned> pending_{0};   // pieces not yet done; changed under the mutex
    unsigned taking_ = 0;                // helpers between their first and last take
    std::atomic<std::uint64_t> generation_{0};  // changed under the mutex
    bool stopping_ = false;
};
