// Which inputs the engine may read ahead of its computation: only those
// whose reads never wait for bytes still to come.

#include <cstdio>

#include <gtest/gtest.h>

#include "system.h"
#include "temp_dir.h"
#include "wav_builder.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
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
    // Nothing has been written and the write end is still open, so a read here would block; with
    // that end closed it would meet the end of the file instead.
    EXPECT_TRUE(sys::ReadCanWait(reader));
    // Closes fds[0] as well, which the stream took over; only the write end is left to close.
    std::fclose(reader);
#if defined(_WIN32)
    _close(fds[1]);
#else
    close(fds[1]);
#endif
}

#if !defined(_WIN32)
// A stream from fmemopen has no file descriptor behind it, so the answer can't come from one.
TEST(ReadCanWait, StreamInMemoryNeverWaits)
{
    char bytes[16] = {};
    std::FILE* memory = fmemopen(bytes, sizeof bytes, "rb");
    ASSERT_NE(memory, nullptr);
    EXPECT_FALSE(sys::ReadCanWait(memory));
    std::fclose(memory);
}
#endif

}  // namespace
