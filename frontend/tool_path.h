// Where the front end finds the conversion tool: beside its own executable.
#pragma once

#include <string>

// The tool's path for the running executable's path ownPath: ownPath's directory,
// its last separator kept, and vandel plus this system's executable suffix.
// Empty when ownPath is empty, so that starting the tool fails as for a missing
// tool; the tool is never looked for elsewhere (not in PATH).
std::string ToolPath(const std::string& ownPath);
