/*
 * Hands the fields of a shell request on to native::ExecuteShell and returns its success.
 */
#include "native.h"
#include "system_dialogs.h"

bool ExecuteSystemShell(const ShellExecuteRequest& request)
{
    return native::ExecuteShell(request.owner, request.verb, request.file, request.parameters,
                                request.directory, request.showCommand);
}
