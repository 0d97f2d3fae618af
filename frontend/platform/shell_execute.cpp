/*
 * Packs a shell request into one value and gives it to exactly one handler: the hook if one is
 * set, otherwise the system backend.
 */
#include "shell_execute.h"

#include "system_dialogs.h"
#include "test_hook.h"

void SetShellExecuteHook(ShellExecuteHook hook)
{
    TestHook<ShellExecuteHook>::Set(std::move(hook));
}

bool ShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                  const char* directory, int showCommand)
{
    // Null texts become empty strings here, since a std::string must not be built from a null
    // pointer.
    const ShellExecuteRequest request{owner,
                                      verb ? verb : "",
                                      file ? file : "",
                                      parameters ? parameters : "",
                                      directory ? directory : "",
                                      showCommand};
    // The hook's answer is final: when it returns false, the system is not tried as a second
    // choice.
    if (const ShellExecuteHook hook = TestHook<ShellExecuteHook>::Get())
        return hook(request);
    return ExecuteSystemShell(request);
}
