/*
 * Runs a child through the system's own RunChild, with its output captured in files of a temporary
 * folder, and reads these back into the result before the folder goes.
 */
#include "program_run.h"

#include "child_run.h"
#include "temp_dir.h"

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     Console console, const std::vector<std::string>& environment)
{
    TempDir capture;
    const std::string outPath = capture.Path("out");
    const std::string errPath = capture.Path("err");
    RunResult result;
    result.exitCode = RunChild({program, args, environment, console, outPath, errPath, 20000});
    // With Closed and NoReader nothing is read back, so both texts stay empty; Joined fills only
    // `out`.
    if (console == Console::Separate || console == Console::Joined)
        result.out = ReadCapture(outPath);
    if (console == Console::Separate)
        result.err = ReadCapture(errPath);
    return result;
}

const char* VandelPath() { return VANDEL_PATH; }

RunResult RunVandel(const std::vector<std::string>& args, Console console)
{
    return RunProgram(VandelPath(), args, console);
}
