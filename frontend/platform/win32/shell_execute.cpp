#include "shell_execute.h"

#include "native.h"

#include <mutex>

namespace {

std::mutex g_hookMutex;
ShellExecuteHook g_hook;

} // namespace

void SetShellExecuteHook(ShellExecuteHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

bool ShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                  const char* directory, int showCommand)
{
    const ShellExecuteRequest request{owner,
                                      verb ? verb : "",
                                      file ? file : "",
                                      parameters ? parameters : "",
                                      directory ? directory : "",
                                      showCommand};
    ShellExecuteHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_hook;
    }
    if (hook)
        return hook(request);
    return native::ExecuteShell(owner, request.verb, request.file, request.parameters,
                                request.directory, showCommand);
}
