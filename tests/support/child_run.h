#pragma once
// What RunProgram asks of each system (program_run_posix.cpp, _win32.cpp).

#include "program_run.h"

#include <string>
#include <vector>

struct ChildRun {
    const std::string& program;
    const std::vector<std::string>& args;
    const std::vector<std::string>& environment;   // added to ours
    Console console;
    const std::string& outPath;   // the captures of Separate and Joined
    const std::string& errPath;
    int patienceMs;               // then the child is killed
};

// Runs the child to its end or until the patience runs out; its exit code, or
// -1 when it was killed. Throws when it cannot be started.
int RunChild(const ChildRun& run);

// A console capture as the system's text reader sees it ("" when the file is
// missing).
std::string ReadCapture(const std::string& path);
