// An anonymous byte pipe. No child inherits either end unless it is handed over
// explicitly (ChildProcess::Start).
#pragma once

#include <cstddef>
#include <cstdint>

class Pipe {
public:
    Pipe() = default;
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    // Creates the pipe; returns 0 or the system's error code.
    int Open();

    // Reads up to size bytes from the read end, waiting while the pipe is empty.
    // Returns the number of bytes (at least 1), 0 once no writer is left, -1 on an
    // error.
    long Read(char* buffer, std::size_t size);

    void CloseWriteEnd();

private:
    friend class ChildProcess;

    // The system's names of the two ends (descriptors, or handles on Windows);
    // -1 when closed.
    std::intptr_t m_readEnd = -1;
    std::intptr_t m_writeEnd = -1;
};
