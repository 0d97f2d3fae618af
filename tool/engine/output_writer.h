#pragma once
// Writes the output on a thread of its own, behind the computation: blocks
// are filled by the caller, handed over in order and written in that order,
// while a fixed number of them circulate. On a single core, where another
// thread would only take turns with the caller, the caller writes each block
// itself when it hands it over.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <thread>
#include <vector>

#include "system/thread_sync.h"

class OutputWriter {
public:
    // A block to fill: its holder's alone, from Acquire until Submit takes
    // it over for the writer. Moved, never copied.
    class Lease {
    public:
        Lease(Lease&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        std::vector<std::uint8_t>& bytes() const { return *block_; }

    private:
        friend class OutputWriter;
        explicit Lease(std::vector<std::uint8_t>* block) : block_(block) {}
        std::vector<std::uint8_t>* block_;
    };

    // `behind`: on a thread of its own, else on the caller's.
    OutputWriter(std::FILE* output, unsigned blocks, bool behind);
    ~OutputWriter();  // as Finish
    OutputWriter(const OutputWriter&) = delete;
    OutputWriter& operator=(const OutputWriter&) = delete;

    // A free block of `bytes` bytes to fill; waits while all are in use.
    // Every block acquired must be submitted.
    [[nodiscard]] Lease Acquire(std::size_t bytes);
    // Hands the block over to be written, after those submitted before it.
    void Submit(Lease lease);
    // Whether a write has failed; later blocks are then dropped unwritten.
    bool Failed();
    // Writes what was handed over, ends the thread and says whether every
    // byte was written.
    bool Finish();

private:
    void Serve();
    bool Write(const std::vector<std::uint8_t>& block);

    std::FILE* output_;
    std::vector<std::vector<std::uint8_t>> blocks_;
    std::vector<std::vector<std::uint8_t>*> free_;
    std::deque<std::vector<std::uint8_t>*> queued_;
    Mutex mutex_;
    Condition changed_;
    bool failed_ = false;
    bool closing_ = false;
    std::thread thread_;
};
