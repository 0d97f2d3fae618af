/*
 * Writes filled blocks to the output on a thread of its own, in the order submitted. Each block
 * moves from free_ through filling_ and queued_ back to free_, under mutex_. Acquire and Submit
 * must alternate, and Acquire waits while no block is free.
 */
#include "output_writer.h"

#include "realign_stack.h"

OutputWriter::OutputWriter(std::FILE* output, unsigned blocks) : output_(output), blocks_(blocks)
{
    for (std::vector<std::uint8_t>& block : blocks_)
        free_.push_back(&block);
    thread_ = std::thread([this] { Serve(); });
}

OutputWriter::~OutputWriter() { (void)Finish(); }

std::vector<std::uint8_t>& OutputWriter::Acquire(std::size_t bytes)
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !free_.empty(); });
    filling_ = free_.back();
    free_.pop_back();
    lock.unlock();
    // The block is in neither list now, so it is resized without the lock.
    filling_->resize(bytes);
    return *filling_;
}

void OutputWriter::Submit()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back(filling_);
        filling_ = nullptr;
    }
    changed_.notify_all();
}

bool OutputWriter::Failed()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

bool OutputWriter::Finish()
{
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    // After the join no other thread changes failed_, so no lock is needed.
    return !failed_;
}

REALIGN_STACK void OutputWriter::Serve()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !queued_.empty(); });
        if (queued_.empty())
            return;  // closing, and everything handed over is done
        std::vector<std::uint8_t>* block = queued_.front();
        queued_.pop_front();
        // After a failure, blocks are dropped but still freed; otherwise Acquire could wait
        // forever.
        const bool skip = failed_;
        lock.unlock();
        const bool written = skip || std::fwrite(block->data(), 1, block->size(), output_) == block->size();
        lock.lock();
        failed_ = failed_ || !written;
        free_.push_back(block);
        changed_.notify_all();
    }
}
