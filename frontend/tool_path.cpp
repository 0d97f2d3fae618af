#include "tool_path.h"

#include "module_path.h"

std::string ToolPath(const std::string& ownPath)
{
    // UTF-8 bytes: a separator is never part of another character.
    const std::string::size_type separator = ownPath.rfind(kDirectorySeparator);
    if (separator == std::string::npos)
        return std::string();
    return ownPath.substr(0, separator + 1) + "vandel" + kExecutableSuffix;
}
