#include "shell_execute.h"

#include "test_hook.h"
#include "window_handle.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void SetShellExecuteHook(ShellExecuteHook hook)
{
    TestHook<ShellExecuteHook>::Set(std::move(hook));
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
    if (const ShellExecuteHook hook = TestHook<ShellExecuteHook>::Get())
        return hook(request);
    if (request.verb != "open" || request.file.empty() || !request.parameters.empty() ||
        !request.directory.empty())
        return false;
    const QString path = QFileInfo(ToQString(request.file.c_str())).absoluteFilePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
