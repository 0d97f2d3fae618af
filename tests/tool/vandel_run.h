#pragma once
// Runs the real vandel binary as a child process and collects what it wrote.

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

RunResult RunVandel(const std::vector<std::string>& args, Console console = Console::Separate);

// Standard output of a shell command, for reading files back with other tools.
std::string CommandOutput(const std::string& command);

// A fresh directory, removed with its contents at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};
