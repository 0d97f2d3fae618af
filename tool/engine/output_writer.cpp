/*
 * Circulates a fixed set of buffers: Acquire takes one from the free list, Submit queues it, and
 * Serve writes it and puts it back. While the thread runs, one mutex guards both lists and the
 * flags, and one condition announces changes to them. Without a thread, Submit writes at once and
 * the queue stays empty.
 */
#include "engine/output_writer.h"

#include <algorithm>

#include "system/realign_stack.h"

namespace {

constexpr std::size_t kPieceBytes = 65536;  // the output stream's buffer (resample.cpp)

}  // namespace

OutputWriter::OutputWriter(std::FILE* output, unsigned blocks, bool behind)
    : output_(output), blocks_(behind ? blocks : 1)
{
    // The lists hold pointers into blocks_, which must therefore never grow or shrink.
    for (std::vector<std::uint8_t>& block : blocks_)
        free_.push_back(&block);
    if (behind)
        thread_ = std::thread([this] { Serve(); });
}

OutputWriter::~OutputWriter() { (void)Finish(); }

OutputWriter::Lease OutputWriter::Acquire(std::size_t bytes)
{
    std::unique_lock<Mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !free_.empty(); });
    std::vector<std::uint8_t>* block = free_.back();
    free_.pop_back();
    lock.unlock();
    // Done unlocked, since a block taken off the free list is in neither list.
    block->resize(bytes);
    return Lease(block);
}

void OutputWriter::Submit(Lease lease)
{
    std::vector<std::uint8_t>* block = lease.block_;
    if (!thread_.joinable()) {
        failed_ = failed_ || !Write(*block);
        free_.push_back(block);
        return;
    }
    {
        std::lock_guard<Mutex> lock(mutex_);
        queued_.push_back(block);
    }
    changed_.notify_all();
}

bool OutputWriter::Failed()
{
    std::lock_guard<Mutex> lock(mutex_);
    return failed_;
}

bool OutputWriter::Finish()
{
    // After the join this is false, so a second call, such as the destructor's, only reports the
    // result.
    if (thread_.joinable()) {
        {
            std::lock_guard<Mutex> lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    return !failed_;
}

REALIGN_STACK void OutputWriter::Serve()
{
    std::unique_lock<Mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !queued_.empty(); });
        if (queued_.empty())
            return;  // closing, and everything handed over is done
        std::vector<std::uint8_t>* block = queued_.front();
        queued_.pop_front();
        // After a failure blocks still return to the free list unwritten; otherwise Acquire could
        // wait for ever.
        const bool skip = failed_;
        lock.unlock();
        const bool written = skip || Write(*block);
        lock.lock();
        failed_ = failed_ || !written;
        free_.push_back(block);
        changed_.notify_all();
    }
}

// In pieces of the stream's buffer size, so that every write the system sees
// is one whole, aligned buffer, copied from memory that is still in cache.
bool OutputWriter::Write(const std::vector<std::uint8_t>& block)
{
    for (std::size_t at = 0; at < block.size(); at += kPieceBytes) {
        // A block of 150000 bytes goes out as 65536, 65536 and 18928.
        const std::size_t piece = std::min(kPieceBytes, block.size() - at);
        if (std::fwrite(block.data() + at, 1, piece, output_) != piece)
            return false;
    }
    return true;
}
