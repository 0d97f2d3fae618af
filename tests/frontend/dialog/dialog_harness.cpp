/*
 * Drives Qt dialogs from inside their own event loop. RunModal queues the test's body and then
 * blocks in DoModal, whose loop runs the body; the body acts through simulated keys and must end
 * the dialog itself, or the watchdog does.
 */
#include "dialog_harness.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

int RunModal(CDialog& dialog, const std::function<void()>& body)
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&dialog] {
        ADD_FAILURE() << "the dialog was still open";
        dialog.EndDialog(-2);
    });
    watchdog.start(20000);
    Later(body);
    return dialog.DoModal();
}

void Later(const std::function<void()>& fn)
{
    // A zero timer fires only once an event loop turns, never inside this call.
    QTimer::singleShot(0, qApp, fn);
}

QWidget* ModalWindow()
{
    return QApplication::activeModalWidget();
}

void SpinEvents()
{
    QTest::qWait(2);
}

void Type(QWidget* widget, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

// index must be an existing item's: each loop ends only when the selection reaches it.
void SelectWithKeys(QWidget* widget, int index)
{
    auto* combo = qobject_cast<QComboBox*>(widget);
    ASSERT_NE(combo, nullptr);
    widget->setFocus();
    while (combo->currentIndex() < index)
        Type(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        Type(combo, Qt::Key_Up);
}

QStringList LabelTexts(QWidget* window)
{
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        texts << label->text();
    return texts;
}
