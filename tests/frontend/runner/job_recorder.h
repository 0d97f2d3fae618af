// Test helpers for the job runner: a recorder for the job callbacks and message
// boxes, shell children as command lines, and a scratch directory.
#pragma once

#include "cstring.h"
#include "message_box.h"

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

// Records every callback in order, from any thread: "started", "> " plus the
// output text, "finished N". Boxes are captured and answered with OK. One recorder
// lives at a time; it clears the record when made.
class JobRecorder {
public:
    JobRecorder();
    ~JobRecorder();
    JobRecorder(const JobRecorder&) = delete;
    JobRecorder& operator=(const JobRecorder&) = delete;

    static void OnStarted();
    static void OnOutput(CString text);
    static void OnFinished(int result);

    std::vector<std::string> Events() const;
    std::string JoinedOutput() const;           // all output pieces in order
    std::vector<MessageBoxRequest> Boxes() const;
    std::thread::id FinishedOn() const;         // the thread onFinished ran on

    std::size_t EventCount() const;

    // The first output piece that arrives creates this file, so that a shell child
    // waiting for it writes its next chunk only after the first one was read.
    void OpenGateOnOutput(const std::string& path);
};

// "/bin/sh -c <script> sh <arguments...>" with every piece quoted.
std::string ShellCommand(const std::string& script, const std::vector<std::string>& arguments = {});

// Shell text that waits until the file exists.
std::string WaitForFile(const std::string& path);

