#include "shell_execute.h"

#include "window_handle.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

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
    if (request.verb != "open" || request.file.empty() || !request.parameters.empty() ||
        !request.directory.empty())
        return false;
    const QString path = QFileInfo(ToQString(request.file.c_str())).absoluteFilePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
