// An anonymous byte pipe. Both ends are close-on-exec, so a child receives the
// write end only where it is handed over explicitly (ChildProcess).
#pragma once

#include <cstddef>

class Pipe {
public:
    Pipe() = default;
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    // Creates the pipe; returns 0 or the system's error code.
    int Open();

    // Reads up to size bytes from the read end, retrying interrupted reads.
    // Returns the number of bytes, 0 once no writer is left, -1 on an error.
    long Read(char* buffer, std::size_t size);

    int WriteEnd() const { return m_writeEnd; }
    void CloseWriteEnd();

private:
    int m_readEnd = -1;
    int m_writeEnd = -1;
};
