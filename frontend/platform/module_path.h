// The running executable's own path.
#pragma once

#include <string>

// The absolute path of the running executable; empty when the system cannot tell.
std::string ModuleFileName();

// How this system names programs and separates directories in a path.
#ifdef _WIN32
inline constexpr char kExecutableSuffix[] = ".exe";
inline constexpr char kDirectorySeparator = '\\';
#else
inline constexpr char kExecutableSuffix[] = "";
inline constexpr char kDirectorySeparator = '/';
#endif
