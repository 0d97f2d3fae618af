#include "fixed_frame.h"
#include "system_dialogs.h"
#include "qt_delivery.h"
#include "window_handle.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QString>

#include <memory>

namespace {

// A box with the request's texts, icon and buttons, labelled as the system
// labels them for this program's language.
QMessageBox* NewBox(const MessageBoxRequest& request, QWidget* parent)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, QString::fromStdString(request.caption),
                                QString::fromStdString(request.text), QMessageBox::NoButton,
                                parent);
    if (request.type & MB_ICONERROR)
        box->setIcon(QMessageBox::Critical);
    if ((request.type & MB_TYPEMASK) == MB_OKCANCEL) {
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setEscapeButton(QMessageBox::Cancel);
        box->button(QMessageBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
    }
    box->button(QMessageBox::Ok)->setText("OK");
    new FixedFrame(box);
    return box;
}

int AnswerOf(const QMessageBox& box)
{
    return box.clickedButton() == box.button(QMessageBox::Ok) ? IDOK : IDCANCEL;
}

// Modal over the owner's window; runs on the dialogs' thread.
int ShowOwned(const MessageBoxRequest& request)
{
    QWidget* owner = WidgetOf(request.owner);
    std::unique_ptr<QMessageBox> box(NewBox(request, owner ? owner->window() : nullptr));
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    return AnswerOf(*box);
}

// A window of its own that blocks nothing; the caller waits on its own thread.
int ShowUnowned(const MessageBoxRequest& request)
{
    auto answer = std::make_shared<int>(IDOK);
    DeliverAndAwait(OutermostDialogLife(), [&request, answer](QWidget* dialog,
                                                              std::function<void()> done) {
        QMessageBox* box = NewBox(request, nullptr);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        QObject::connect(box, &QMessageBox::finished, box, [box, answer, done] {
            *answer = AnswerOf(*box);
            done();
        });
        // It closes with the user interface, as the process that owns it would end.
        QObject::connect(dialog, &QObject::destroyed, box, [box] { delete box; });
        box->show();
    });
    return *answer;
}

} // namespace

int ShowSystemMessageBox(const MessageBoxRequest& request)
{
    if (!request.owner)
        return ShowUnowned(request);
    int answer = IDOK;
    DeliverCall(OutermostDialogLife(), [&] { answer = ShowOwned(request); });
    return answer;
}
