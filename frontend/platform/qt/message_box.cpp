#include "message_box.h"

#include "ui_delivery.h"

#include <QMessageBox>
#include <QString>

#include <mutex>

namespace {

// Worker threads may ask for a box while statics are destroyed at exit, so the
// hook's state is created once and never destroyed.
struct HookState {
    std::mutex mutex;
    MessageBoxHook hook;
};

HookState& Hooks()
{
    static HookState* state = new HookState;
    return *state;
}

int ShowOnUiThread(const MessageBoxRequest& request)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton,
                    ActiveDialogWidget());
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
    std::lock_guard<std::mutex> lock(Hooks().mutex);
    Hooks().hook = std::move(hook);
}

int ShowMessageBox(const char* text, const char* caption, UINT type)
{
    const MessageBoxRequest request{text ? text : "", caption ? caption : "", type};
    MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(Hooks().mutex);
        hook = Hooks().hook;
    }
    if (hook)
        return hook(request);

    int answer = IDOK;
    DeliverCall(OutermostDialogLife(), [&] { answer = ShowOnUiThread(request); });
    return answer;
}
