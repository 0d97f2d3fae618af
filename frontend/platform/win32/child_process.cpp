#include "child_process.h"

#include "utf16.h"

#include <windows.h>

namespace {

HANDLE AsHandle(std::intptr_t value)
{
    return reinterpret_cast<HANDLE>(value);
}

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

    // Only the write end is inheritable, and only while this child is created.
    if (!SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT))
        return static_cast<int>(GetLastError());
    PROCESS_INFORMATION created = {};
    const BOOL started = CreateProcessW(nullptr, command->data(), nullptr, nullptr, TRUE,
                                        CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr, &startup,
                                        &created);
    const DWORD error = GetLastError();
    SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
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
