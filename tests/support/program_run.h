#pragma once
// Runs a program (the real vandel, or a copy of a test program) as a child
// process and collects what it wrote.

#include <string>
#include <vector>

// How the child's standard output and standard error are connected.
enum class Console {
    Separate,  // two files, read back as `out` and `err`
    Joined,    // one file for both, as the front end's pipe joins them; read back as `out`
    Closed,    // both descriptors closed
    NoReader,  // both on a pipe whose reading end is already closed
};

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs program with args and, added to ours, the environment entries given
// ("NAME=value"). A child still running after 20 s is killed (exitCode -1), so
// that a hang fails a test instead of stopping the run. On Windows the console
// is read back as text, as a text-mode reader sees it: each "\r\n" becomes
// "\n", and a line feed without its carriage return throws, failing the test.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     Console console = Console::Separate,
                     const std::vector<std::string>& environment = {});

// The vandel built with the tests, as a program that a shell can start too
// (another architecture's through a script that runs it under the emulator).
const char* VandelPath();
RunResult RunVandel(const std::vector<std::string>& args, Console console = Console::Separate);

#ifndef _WIN32
// Standard output of a shell command, for reading files back with other tools.
std::string CommandOutput(const std::string& command);
#endif
