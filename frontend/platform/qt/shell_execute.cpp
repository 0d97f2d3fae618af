#include "error_text.h"
#include "message_box.h"
#include "system_dialogs.h"
#include "window_handle.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>

namespace {

// The desktop's launcher on freedesktop.org desktops (Debian's xdg-utils): it
// opens a file in the user's preferred program for its type and exits with
// a status other than 0 when it cannot.
constexpr char kLauncher[] = "xdg-open";

// As the Windows shell does, a box with the system's reason; it blocks no
// window, since the launcher may answer after the dialog has gone.
void ReportUnopened(const std::string& file, const std::string& reason)
{
    ShowMessageBox(nullptr, reason.c_str(), file.c_str(), MB_OK | MB_ICONERROR);
}

// The launcher's message, or else its exit status.
std::string FailureOf(QTemporaryFile& errors, int exitCode, QProcess::ExitStatus status)
{
    errors.seek(0);
    const QString message = QString::fromLocal8Bit(errors.readAll()).trimmed();
    if (!message.isEmpty())
        return message.toStdString();
    if (status == QProcess::CrashExit)
        return std::string(kLauncher) + ": ended by a signal";
    return std::string(kLauncher) + ": exit status " + std::to_string(exitCode);
}

} // namespace

bool ExecuteSystemShell(const ShellExecuteRequest& request)
{
    if (request.verb != "open" || !request.parameters.empty() || !request.directory.empty())
        return false;
    if (request.file.empty()) {
        ReportUnopened(request.file, SystemErrorText(ENOENT));
        return false;
    }
    const QString launcher = QStandardPaths::findExecutable(kLauncher);
    if (launcher.isEmpty()) {
        ReportUnopened(request.file, std::string(kLauncher) + ": " + SystemErrorText(ENOENT));
        return false;
    }
    // The launcher may run the program it chose until that ends, so it is
    // waited for on the event loop, its messages kept in a file rather than a
    // pipe that would close under that program when this one ends. A launcher
    // still running when this program ends is left to run.
    auto* errors = new QTemporaryFile;
    if (!errors->open()) {
        const std::string reason = errors->errorString().toStdString();
        delete errors;
        ReportUnopened(request.file, reason);
        return false;
    }
    auto* process = new QProcess;
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardErrorFile(errors->fileName());
    const std::string file = request.file;
    const auto finish = [process, errors] {
        process->deleteLater();
        delete errors;
    };
    QObject::connect(process, &QProcess::finished, process,
                     [file, errors, finish](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             ReportUnopened(file, FailureOf(*errors, exitCode, status));
                         finish();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, file, finish](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         ReportUnopened(file, std::string(kLauncher) + ": " +
                                                  process->errorString().toStdString());
                         finish();
                     });
    process->start(launcher, {QFileInfo(ToQString(request.file.c_str())).absoluteFilePath()});
    return true;
}
