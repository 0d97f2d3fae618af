// Drops on the Qt dialogs: a drag of local files' addresses, entered, moved
// and dropped at the control's centre, as the toolkit delivers one.
#include "drop_harness.h"

#include "dialog_harness.h"
#include "dialog_runs.h"
#include "qt_widgets.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

void DropFiles(int id, const std::vector<std::string>& paths)
{
    if (!DialogStillOpen("a drop", id))
        return;
    QWidget* window = ModalWindow();
    ASSERT_NE(Control<QWidget>(id), nullptr) << id;
    const CRect rect = ControlRect(id);
    const QPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    // The widget under the point that takes drops, or the nearest ancestor that does.
    QWidget* target = window->childAt(centre);
    if (!target)
        target = window;
    while (target != window && !target->acceptDrops())
        target = target->parentWidget();
    if (!target->acceptDrops())
        return;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target->mapFrom(window, centre);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return;
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}
