#include "system/system.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <filesystem>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

void PrepareStreams()
{
    std::signal(SIGPIPE, SIG_IGN);
    // A closed standard descriptor is reopened on /dev/null. Ascending order:
    // every lower descriptor is open, so open() returns fd.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1)
            (void)open("/dev/null", O_RDWR);
    }
}

const char* LineEnd() { return "\n"; }

std::vector<std::string> Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

std::FILE* OpenForReading(const char* name)
{
    // A directory opens for reading here but holds no data.
    std::error_code error;
    return std::filesystem::is_directory(name, error) ? nullptr : std::fopen(name, "rb");
}

std::FILE* OpenForWriting(const char* name) { return std::fopen(name, "wb"); }

bool SameFile(const char* first, const char* second)
{
    std::error_code error;
    return std::filesystem::equivalent(first, second, error);
}

std::size_t ReadAvailable(std::FILE* file, std::uint8_t* into, std::size_t most)
{
    const int fd = fileno(file);
    if (fd < 0)  // a stream in memory: everything is there, and only the stream can read it
        return std::fread(into, 1, most, file);
    for (;;) {
        const ssize_t got = read(fd, into, most < SSIZE_MAX ? most : SSIZE_MAX);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            return 0;
    }
}

bool ReadCanWait(std::FILE* file)
{
    const int fd = fileno(file);
    if (fd < 0)
        return false;
    struct stat status {};
    return fstat(fd, &status) != 0 || !S_ISREG(status.st_mode);
}

namespace {

// The status of a file on disk; empty for anything else.
std::optional<struct stat> DiskFileStatus(std::FILE* file)
{
    const int fd = fileno(file);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status;
}

}  // namespace

std::optional<std::uint64_t> BytesLeft(std::FILE* file)
{
    const std::optional<struct stat> status = DiskFileStatus(file);
    if (!status)
        return std::nullopt;
    const off_t at = lseek(fileno(file), 0, SEEK_CUR);
    if (at < 0)
        return std::nullopt;
    return at < status->st_size ? static_cast<std::uint64_t>(status->st_size - at) : 0;
}

bool IsFileOnDisk(std::FILE* file) { return DiskFileStatus(file).has_value(); }

unsigned CoresAtHand()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace sys
