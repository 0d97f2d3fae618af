#include "pipe.h"

#include <windows.h>

#include <climits>

// Both ends are made uninheritable; ChildProcess makes the write end inheritable
// for the one child that gets it.

namespace {

HANDLE AsHandle(std::intptr_t end)
{
    return reinterpret_cast<HANDLE>(end);
}

void CloseEnd(std::intptr_t& end)
{
    if (end != -1) {
        CloseHandle(AsHandle(end));
        end = -1;
    }
}

} // namespace

Pipe::~Pipe()
{
    CloseWriteEnd();
    CloseEnd(m_readEnd);
}

int Pipe::Open()
{
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0))
        return static_cast<int>(GetLastError());
    m_readEnd = reinterpret_cast<std::intptr_t>(readEnd);
    m_writeEnd = reinterpret_cast<std::intptr_t>(writeEnd);
    return 0;
}

long Pipe::Read(char* buffer, std::size_t size)
{
    const DWORD wanted = size > INT_MAX ? INT_MAX : static_cast<DWORD>(size);
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(AsHandle(m_readEnd), buffer, wanted, &count, nullptr))
            return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
        // A writer's empty write completes a read with nothing; wait for more.
        if (count > 0 || wanted == 0)
            return static_cast<long>(count);
    }
}

void Pipe::CloseWriteEnd()
{
    CloseEnd(m_writeEnd);
}
