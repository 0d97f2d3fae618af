// Where the front end looks for the tool.
#include "tool_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ToolPath, BesideTheOwnExecutableOnly)
{
    const struct {
        const char* own;
        const char* tool;
    } cases[] = {
#ifdef _WIN32
        {"C:\\Program Files\\tolmira\\tolmira.exe", "C:\\Program Files\\tolmira\\vandel.exe"},
        {"D:\\a b\\音声\\tolmira.exe", "D:\\a b\\音声\\vandel.exe"},
        {"C:\\tolmira.exe", "C:\\vandel.exe"},
#else
        {"/usr/local/bin/tolmira", "/usr/local/bin/vandel"},
        {"/a b/音声/tolmira", "/a b/音声/vandel"},
        {"/tolmira", "/vandel"},
#endif
        {"", ""},   // unknown: no name that a search could find
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolPath(c.own), c.tool) << c.own;
}

} // namespace
