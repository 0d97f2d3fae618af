// What the engine asks of the system: which inputs it may read ahead of its
// computation (only those whose reads never wait for bytes still to come),
// and how many cores it may take threads for.

#include <cstdio>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/resample_engine.h"
#include "system/system.h"
#include "temp_dir.h"
#include "wav_builder.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <sched.h>
#include <unistd.h>
#endif

namespace {

TEST(ReadCanWait, FileOnDiskNeverWaits)
{
    TempDir dir;
    const std::string name = dir.Path("input.wav");
    WriteFile(name, Bytes(100, 0));
    std::FILE* file = sys::OpenForReading(name.c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(sys::ReadCanWait(file));
    std::fclose(file);
}

TEST(ReadCanWait, PipeMayWait)
{
    int fds[2];
#if defined(_WIN32)
    ASSERT_EQ(_pipe(fds, 4096, _O_BINARY), 0);
    std::FILE* reader = _fdopen(fds[0], "rb");
#else
    ASSERT_EQ(pipe(fds), 0);
    std::FILE* reader = fdopen(fds[0], "rb");
#endif
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(sys::ReadCanWait(reader));
    std::fclose(reader);
#if defined(_WIN32)
    _close(fds[1]);
#else
    close(fds[1]);
#endif
}

#if !defined(_WIN32)
TEST(ReadCanWait, StreamInMemoryNeverWaits)
{
    char bytes[16] = {};
    std::FILE* memory = fmemopen(bytes, sizeof bytes, "rb");
    ASSERT_NE(memory, nullptr);
    EXPECT_FALSE(sys::ReadCanWait(memory));
    std::fclose(memory);
}

// The calling thread limited to the first `count` cores of those it had, as
// `taskset` limits a program; the old set back at the end.
class CoreLimit {
public:
    explicit CoreLimit(int count)
    {
        CPU_ZERO(&old_);
        if (sched_getaffinity(0, sizeof old_, &old_) != 0)
            throw std::runtime_error("no affinity");
        cpu_set_t fewer;
        CPU_ZERO(&fewer);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
            if (CPU_ISSET(cpu, &old_)) {
                CPU_SET(cpu, &fewer);
                ++taken;
            }
        }
        if (sched_setaffinity(0, sizeof fewer, &fewer) != 0)
            throw std::runtime_error("affinity not set");
    }
    ~CoreLimit() { (void)sched_setaffinity(0, sizeof old_, &old_); }

private:
    cpu_set_t old_;
};

TEST(CoresAtHand, FollowTheCoresTheProgramMayRunOn)
{
    const unsigned all = sys::CoresAtHand();
    ASSERT_GE(all, 1u);
    WaveSizes large;
    large.outputDataLength = 100 * 1000 * 1000;
    for (const unsigned count : {1u, 2u}) {
        if (count > all)
            continue;
        SCOPED_TRACE(std::to_string(count) + " cores");
        const CoreLimit limit(static_cast<int>(count));
        EXPECT_EQ(sys::CoresAtHand(), count);
        EXPECT_EQ(DefaultEngineOptions(large).threads, count);
    }
    EXPECT_EQ(sys::CoresAtHand(), all);
}
#endif

}  // namespace
