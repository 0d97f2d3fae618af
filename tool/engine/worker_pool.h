#pragma once
// A fixed set of threads that run the pieces of one task at a time together
// with the calling thread, which waits until all pieces are done. Each thread
// takes the next piece not yet taken, so a thread that the system holds back
// delays the task by one piece at most, not by a fixed share of it. Every Run
// has a record of its own, shared with the helpers that join it: a helper
// late for one Run finds all of that record's pieces taken and leaves it,
// and only a newer Run's record can give it new pieces. A thread that waits,
// for a task or for its end, first watches for it a short while before it
// sleeps: tasks follow each other closely, and a thread woken from sleep
// takes far longer to start again. The helpers start one another, in a tree:
// the caller starts only the first, and goes on while the rest come up and
// join the task at hand (under Wine a thread takes 0.7 ms to start).

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

#include "system/thread_sync.h"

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
    // Neither may throw, and both must say so (noexcept): a piece that threw
    // would leave its task unfinished and the caller waiting for ever, and a
    // `meanwhile` that threw would take the caller away while the helpers
    // still run pieces that use its objects. An exception ends the program.
    template <typename Piece, typename Meanwhile>
    void Run(unsigned pieces, const Piece& piece, const Meanwhile& meanwhile)
    {
        static_assert(std::is_nothrow_invocable_v<const Piece&, unsigned, unsigned>, "a piece must be noexcept");
        static_assert(std::is_nothrow_invocable_v<const Meanwhile&>, "meanwhile must be noexcept");
        const std::shared_ptr<Task> task = Publish(pieces, {&piece, &CallPiece<Piece>});
        meanwhile();
        Complete(*task);
    }

private:
    // The caller's piece function, which outlives its Run.
    struct PieceFunction {
        const void* callable;
        void (*call)(const void* callable, unsigned piece, unsigned thread) noexcept;
    };
    template <typename Piece>
    static void CallPiece(const void* callable, unsigned piece, unsigned thread) noexcept
    {
        (*static_cast<const Piece*>(callable))(piece, thread);
    }

    // One Run's task. It outlives its Run while a late helper still holds
    // it; `piece` is called only for a piece taken, and every piece is taken
    // before the Run returns.
    struct Task {
        Task(unsigned count, PieceFunction run) : piece(run), pieces(count), pending(count) {}
        const PieceFunction piece;
        const unsigned pieces;
        std::atomic<unsigned> next{0};  // the next piece to take
        std::atomic<unsigned> pending;  // pieces not yet done
    };

    // A Run in two halves around `meanwhile`: the task handed to as many
    // helpers as it has pieces for; then the caller's share of it, and the
    // wait for the rest.
    std::shared_ptr<Task> Publish(unsigned pieces, PieceFunction piece);
    void Complete(Task& task);
    void Start(unsigned thread);
    void Serve(unsigned thread);
    void TakePieces(Task& task, unsigned thread);

    std::vector<std::thread> threads_;  // helper k in [k - 1], written by the helper that starts it
    Mutex mutex_;
    Condition wake_;
    Condition done_;
    std::shared_ptr<Task> task_;                // the newest task for helpers; under the mutex
    std::atomic<std::uint64_t> generation_{0};  // tasks handed to helpers; changed under the mutex
    bool stopping_ = false;
};
