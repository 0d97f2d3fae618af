// The running executable's own path.
#pragma once

#include <string>

// The absolute path of the running executable; empty when the system cannot tell.
std::string ModuleFileName();
