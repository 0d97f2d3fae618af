// Handing a file to the desktop's default program ("open" in the shell).
// Tests see the requests through a hook instead.
#pragma once

#include "types.h"

#include <functional>
#include <string>

struct ShellExecuteRequest {
    HWND owner;
    std::string verb;
    std::string file;
    std::string parameters;
    std::string directory;
    int showCommand;
};

// A set hook receives every request instead of the desktop and returns whether
// it was handed on. An empty hook restores the desktop.
using ShellExecuteHook = std::function<bool(const ShellExecuteRequest&)>;
void SetShellExecuteHook(ShellExecuteHook hook);

// With verb "open", opens file in the desktop's default program for its type
// and returns whether it was handed on. When the file cannot be opened (no
// program for its type, the file missing, an empty name) the system shows a
// box with its reason, as the Windows shell does; on Linux the desktop's
// launcher (xdg-open) decides, and a launcher that fails after it took the
// file gets its box once it ends. Another verb, parameters or a directory
// (which the desktop cannot pass on): false, and nothing is shown. The owner
// and show command are the desktop's to choose here.
bool ShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                  const char* directory, int showCommand);
