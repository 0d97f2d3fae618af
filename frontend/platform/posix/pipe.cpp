/*
 * Wraps the system's pipe calls; a negative descriptor marks a closed end, so closing the write
 * end twice does nothing.
 */
#include "pipe.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// Both ends are close-on-exec; ChildProcess duplicates the write end onto the
// child's output explicitly.

Pipe::~Pipe()
{
    CloseWriteEnd();
    if (m_readEnd >= 0)
        close(static_cast<int>(m_readEnd));
}

int Pipe::Open()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return errno;
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    return 0;
}

long Pipe::Read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t count = read(static_cast<int>(m_readEnd), buffer, size);
        // A signal can interrupt read before data arrives; only that error is retried.
        if (count >= 0 || errno != EINTR)
            return static_cast<long>(count);
    }
}

// Until the parent closes its own copy, Read cannot report the end.
void Pipe::CloseWriteEnd()
{
    if (m_writeEnd >= 0) {
        close(static_cast<int>(m_writeEnd));
        m_writeEnd = -1;
    }
}
