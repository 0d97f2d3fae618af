// The output writer alone, writing on the caller's thread and on its own,
// into a stream whose writes the test sees one by one.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/output_writer.h"

namespace {

constexpr unsigned kBlocks = 3;

// Takes what is written, one system write at a time; the write numbered
// `failAt` (from 1) fails, and so does every one after it.
struct Sink {
    std::vector<std::uint8_t> taken;
    unsigned writes = 0;
    unsigned failAt = 0;  // 0: none fails
    bool slow = false;    // now and then a pause, so that blocks queue up
};

ssize_t SinkWrite(void* cookie, const char* bytes, size_t count)
{
    auto* sink = static_cast<Sink*>(cookie);
    ++sink->writes;
    if (sink->failAt != 0 && sink->writes >= sink->failAt)
        return 0;  // a stream's write reports an error by taking nothing
    if (sink->slow && sink->writes % 3 == 0)
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    sink->taken.insert(sink->taken.end(), bytes, bytes + count);
    return static_cast<ssize_t>(count);
}

// An unbuffered stream into `sink`: each write the writer makes reaches it at once.
std::FILE* OpenSink(Sink& sink)
{
    std::FILE* stream = fopencookie(&sink, "wb", {nullptr, SinkWrite, nullptr, nullptr});
    if (stream == nullptr)
        throw std::runtime_error("no stream");
    std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}

// Block `index` of `bytes` bytes, each block's bytes told apart from its neighbours'.
void Fill(std::vector<std::uint8_t>& block, std::size_t index)
{
    for (std::size_t k = 0; k < block.size(); ++k)
        block[k] = static_cast<std::uint8_t>(index * 37 + k * 11 + k / 251);
}

// Blocks of sizes from one byte to several times the writer's pieces come
// out whole and in the order handed over, also when the stream is slow and
// the caller must wait for a free block.
TEST(OutputWriter, WritesTheBlocksInOrder)
{
    const std::vector<std::size_t> sizes = {1, 1000, 65535, 65536, 65537, 300000, 7, 131072, 2, 99999};
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "on its own thread" : "on the caller's thread");
        Sink sink;
        sink.slow = true;
        std::FILE* stream = OpenSink(sink);
        std::vector<std::uint8_t> expected;
        {
            OutputWriter writer(stream, kBlocks, behind);
            for (std::size_t index = 0; index < 4 * sizes.size(); ++index) {
                OutputWriter::Lease lease = writer.Acquire(sizes[index % sizes.size()]);
                std::vector<std::uint8_t>& block = lease.bytes();
                ASSERT_EQ(block.size(), sizes[index % sizes.size()]);
                Fill(block, index);
                expected.insert(expected.end(), block.begin(), block.end());
                writer.Submit(std::move(lease));
                EXPECT_FALSE(writer.Failed());
            }
            EXPECT_TRUE(writer.Finish());
            EXPECT_FALSE(writer.Failed());
        }
        std::fclose(stream);
        EXPECT_TRUE(sink.taken == expected) << sink.taken.size() << " bytes of " << expected.size();
    }
}

// A failed write shows in Failed() at the latest once all blocks have gone
// round after it (and never before its block is handed over), Finish() then
// says so, and the writer tries no write after it: the stream holds exactly
// the blocks before. Each block here is one write.
TEST(OutputWriter, AFailedWriteEndsTheOutput)
{
    constexpr unsigned kCount = 12;
    for (const bool behind : {false, true}) {
        for (const unsigned failing : {1u, 2u, kBlocks, kBlocks + 1, 7u, kCount}) {
            SCOPED_TRACE(std::string(behind ? "on its own thread" : "on the caller's thread") + ", write " +
                         std::to_string(failing) + " fails");
            Sink sink;
            sink.failAt = failing;
            std::FILE* stream = OpenSink(sink);
            std::vector<std::uint8_t> expected;
            OutputWriter writer(stream, kBlocks, behind);
            for (unsigned number = 1; number <= kCount; ++number) {
                // Block `number - kBlocks` is done once block `number` is free.
                OutputWriter::Lease lease = writer.Acquire(1000 + 3 * number);
                std::vector<std::uint8_t>& block = lease.bytes();
                if (number <= failing) {
                    EXPECT_FALSE(writer.Failed()) << "before block " << number;
                }
                if (number >= failing + kBlocks) {
                    EXPECT_TRUE(writer.Failed()) << "before block " << number;
                }
                Fill(block, number);
                if (number < failing)
                    expected.insert(expected.end(), block.begin(), block.end());
                writer.Submit(std::move(lease));
            }
            EXPECT_FALSE(writer.Finish());
            EXPECT_TRUE(writer.Failed());
            std::fclose(stream);
            EXPECT_EQ(sink.writes, failing);
            EXPECT_TRUE(sink.taken == expected) << sink.taken.size() << " bytes of " << expected.size();
        }
    }
}

}  // namespace
