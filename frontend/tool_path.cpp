#include "tool_path.h"

#include "module_path.h"

// The search goes over UTF-8 bytes, in which a separator is never part of
// another character.
std::string ToolPath(const std::string& ownPath)
{
    const std::string::size_type separator = ownPath.rfind(kDirectorySeparator);
    if (separator == std::string::npos)
        return std::string();
    return ownPath.substr(0, separator + 1) + "vandel" + kExecutableSuffix;
}
