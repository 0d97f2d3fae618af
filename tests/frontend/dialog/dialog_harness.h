// Helpers that drive dialogs through their real widgets.
#pragma once

#include "dialog.h"

#include <QApplication>
#include <QWidget>

#include <functional>

// Runs dialog modally; body runs on the dialog's thread once its window is up.
// A dialog still open after a generous time is ended with -2 (and the test
// fails), so that a broken test cannot hang the run.
int RunModal(CDialog& dialog, const std::function<void()>& body);

// Runs fn from the event loop that is running next (for example inside a
// dialog that the current code is about to open).
void Later(const std::function<void()>& fn);

// The innermost modal window and its direct child control with id.
QWidget* ModalWindow();
template <typename Widget>
Widget* Control(int id)
{
    QWidget* window = ModalWindow();
    return window ? window->findChild<Widget*>(QString::number(id), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Lets the dialog thread's event loop run for a moment: the idle step of
// WaitFor on that thread.
void SpinEvents();

// Presses (and releases) key on widget, as typed by the user.
void Type(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Selects item index of a drop-down list with the arrow keys.
void SelectWithKeys(QWidget* combo, int index);

// The texts of a modal window's static texts, in creation order.
QStringList LabelTexts(QWidget* window);
