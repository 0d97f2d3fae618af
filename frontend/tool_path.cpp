#include "tool_path.h"

std::string ToolPath(const std::string& ownPath)
{
    const std::string::size_type slash = ownPath.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return ownPath.substr(0, slash + 1) + "vandel";
}
