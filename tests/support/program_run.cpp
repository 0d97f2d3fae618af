#include "program_run.h"

RunResult RunVandel(const std::vector<std::string>& args, Console console)
{
    return RunProgram(VANDEL_PATH, args, console);
}
