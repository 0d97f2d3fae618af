#include "message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QString>
#include <QThread>

#include <mutex>

namespace {

std::mutex g_hookMutex;
MessageBoxHook g_hook;

int ShowOnUiThread(const MessageBoxRequest& request)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(request.caption),
                    QString::fromStdString(request.text));
    if (request.type & MB_ICONERROR)
        box.setIcon(QMessageBox::Critical);
    if ((request.type & 0x000F) == MB_OKCANCEL) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
}

} // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

int ShowMessageBox(const char* text, const char* caption, UINT type)
{
    const MessageBoxRequest request{text ? text : "", caption ? caption : "", type};
    MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_hook;
    }
    if (hook)
        return hook(request);

    QCoreApplication* app = QApplication::instance();
    if (!app)
        return IDOK;
    if (QThread::currentThread() == app->thread())
        return ShowOnUiThread(request);
    int answer = IDOK;
    QMetaObject::invokeMethod(
        app, [&] { answer = ShowOnUiThread(request); }, Qt::BlockingQueuedConnection);
    return answer;
}
