// Qt-only helpers for the tests that look at the widgets themselves (fonts,
// menus, pixels).
#pragma once

#include <QApplication>
#include <QStringList>
#include <QWidget>

// The innermost modal window and its direct child control with id.
QWidget* ModalWindow();
template <typename Widget>
Widget* Control(int id)
{
    QWidget* window = ModalWindow();
    return window ? window->findChild<Widget*>(QString::number(id), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Presses (and releases) key on widget, as typed by the user.
void Type(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Selects item index of a drop-down list with the arrow keys.
void SelectWithKeys(QWidget* combo, int index);

// The texts of a modal window's static texts, in creation order.
QStringList LabelTexts(QWidget* window);
