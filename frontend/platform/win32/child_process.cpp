#include "child_process.h"

#include "utf16.h"

#include <windows.h>

namespace {

HANDLE AsHandle(std::intptr_t value)
{
    return reinterpret_cast<HANDLE>(value);
}

// CreateProcess is not one step: the child's first thread is created suspended
// and resumed only at the end of the call. A process that ends while one of its
// threads is inside the call leaves that child suspended for ever, holding what
// it inherited (seen under Wine when the dialog closes as a conversion starts).
// So the process ends only between two creations: at its exit, this object's
// destructor waits for a creation under way and keeps the lock, and a creation
// asked for later waits until the process is gone.
class CreationGate {
public:
    CreationGate() = default;
    CreationGate(const CreationGate&) = delete;
    CreationGate& operator=(const CreationGate&) = delete;
    ~CreationGate() { AcquireSRWLockExclusive(&m_lock); }

    void Enter() { AcquireSRWLockExclusive(&m_lock); }
    void Leave() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
};

CreationGate g_creationGate;

} // namespace

ChildProcess::~ChildProcess()
{
    // The child runs on; only our handle to it goes.
    if (m_process != -1)
        CloseHandle(AsHandle(m_process));
}

int ChildProcess::Start(const std::string& commandLine, const Pipe& output, bool showWindow)
{
    // The system may write into the command line, so it gets a copy of its own.
    std::optional<std::wstring> command = ToUtf16(commandLine);
    if (!command)
        return ERROR_NO_UNICODE_TRANSLATION;

    HANDLE writeEnd = AsHandle(output.m_writeEnd);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    if (!showWindow) {
        startup.dwFlags |= STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
    }

    // Only the write end is inheritable, and only while this child is created;
    // the gate keeps every other creation out of that time, so no other child
    // inherits it.
    PROCESS_INFORMATION created = {};
    g_creationGate.Enter();
    const BOOL started =
        SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT) &&
        CreateProcessW(nullptr, command->data(), nullptr, nullptr, TRUE, CREATE_DEFAULT_ERROR_MODE,
                       nullptr, nullptr, &startup, &created);
    const DWORD error = GetLastError();
    SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
    g_creationGate.Leave();
    if (!started)
        return static_cast<int>(error);

    CloseHandle(created.hThread);
    m_process = reinterpret_cast<std::intptr_t>(created.hProcess);
    return 0;
}

int ChildProcess::Wait()
{
    if (m_process == -1)
        return -1;
    HANDLE process = AsHandle(m_process);
    DWORD code = 0;
    const bool ended = WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(process, &code);
    CloseHandle(process);
    m_process = -1;
    // Exit codes are 32-bit values; one such as 0xC0000005 reads as a negative int.
    return ended ? static_cast<int>(code) : -1;
}
