#include "read_available.h"

#include <cerrno>
#include <climits>

#include <unistd.h>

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
