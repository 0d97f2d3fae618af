/*
 * Opens a file by its absolute path through the desktop's file associations, refusing requests
 * with another verb, no file, parameters or a working directory.
 */
#include "system_dialogs.h"
#include "window_handle.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool ExecuteSystemShell(const ShellExecuteRequest& request)
{
    if (request.verb != "open" || request.file.empty() || !request.parameters.empty() ||
        !request.directory.empty())
        return false;
    const QString path = QFileInfo(ToQString(request.file.c_str())).absoluteFilePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
