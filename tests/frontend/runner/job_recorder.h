// Test helpers for the job runner: a recorder for the job callbacks and message
// boxes, and command lines that run the test child.
#pragma once

#include "cstring.h"
#include "message_box.h"
#include "module_path.h"

#include <cerrno>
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

    // The first output piece that arrives creates this file, so that a child
    // waiting for it writes its next chunk only after the first one was read.
    void OpenGateOnOutput(const std::string& path);
};

// What differs by system around a child program (the program's suffix is
// kExecutableSuffix, from module_path.h).
#ifdef _WIN32
inline const std::string kTextLineEnd = "\r\n";  // a line break written in text mode
constexpr int kNoSuchFile = 2;                      // ERROR_FILE_NOT_FOUND
constexpr int kNoSuchPath = 3;                      // ERROR_PATH_NOT_FOUND
#else
inline const std::string kTextLineEnd = "\n";
constexpr int kNoSuchFile = ENOENT;
constexpr int kNoSuchPath = ENOENT;
#endif

// The test child (job_child, beside this test program) and the command line that
// runs it with the given actions, every piece quoted.
std::string ChildProgram();
std::string ChildCommand(const std::vector<std::string>& actions);

