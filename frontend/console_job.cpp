#include "console_job.h"

#include "child_process.h"
#include "error_text.h"
#include "message_box.h"
#include "output_lines.h"
#include "pipe.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kChunkSize = 1024;

// A stopped job calls no callback; the check comes right before each call.
void Deliver(JobOutputCallback onOutput, const std::string& text)
{
    if (onOutput != nullptr && !ThreadStopRequested())
        onOutput(CString(text));
}

} // namespace

void StartConsoleJob(const CString& command, DWORD* threadIdOut, HANDLE* threadHandleOut,
                     bool writeLog, const char* logPath, CString extraText,
                     JobFinishedCallback onFinished, JobStartedCallback onStarted,
                     JobOutputCallback onOutput)
{
    ConsoleJob* job = new ConsoleJob{command, writeLog, CString(logPath), std::move(extraText),
                                     onFinished, onStarted, onOutput};
    *threadHandleOut = CreateThread(ConsoleJobThread, job, threadIdOut);
    if (!*threadHandleOut) {
        delete job;
        if (onFinished != nullptr)
            onFinished(-1);
    }
}

DWORD ConsoleJobThread(void* argument)
{
    ConsoleJob* job = static_cast<ConsoleJob*>(argument);
    if (job->onStarted != nullptr && !ThreadStopRequested())
        job->onStarted();
    // A job stopped before its child exists starts none, as a killed thread would not.
    const int result = ThreadStopRequested()
                           ? -1
                           : RunConsoleCommand(job->command, job->writeLog, job->logPath, false,
                                               job->onOutput);
    if (job->onFinished != nullptr && !ThreadStopRequested())
        job->onFinished(result);
    delete job;
    return 0;
}

int RunConsoleCommand(const CString& command, bool writeLog, const char* logPath,
                      bool showWindow, JobOutputCallback onOutput)
{
    Pipe pipe;
    if (pipe.Open() != 0)
        return -1;
    ChildProcess child;
    const int startError = child.Start(command.str(), pipe, showWindow);
    if (startError != 0) {
        // No owner window: the dialog stays usable while the box is open.
        ShowMessageBox(nullptr, SystemErrorText(startError).c_str(), "multi-thread", MB_ICONERROR);
        return -1;
    }
    // The child now holds the only write end, so the pipe ends when it has ended.
    pipe.CloseWriteEnd();

    FILE* log = writeLog ? std::fopen(logPath, "w") : nullptr;
    char chunk[kChunkSize];
    for (;;) {
        std::memset(chunk, 0, sizeof chunk);
        if (pipe.Read(chunk, sizeof chunk) <= 0)
            break;
        for (const OutputPiece& piece : CutOutputChunk(chunk, sizeof chunk)) {
            Deliver(onOutput, piece.text);
            if (piece.endsLine)
                Deliver(onOutput, "\r\n");
            if (log != nullptr)
                std::fprintf(log, piece.endsLine ? "%s\n" : "%s", piece.text.c_str());
        }
    }
    if (log != nullptr)
        std::fclose(log);
    return child.Wait();
}
