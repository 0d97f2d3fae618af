#include "dialog_harness.h"
#include "qt_widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
constexpr int kPatienceMs = 20000;
}

int WithDialogSystem(int argc, char** argv, const std::function<int()>& body)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return body();
}

int RunModal(CDialog& dialog, const std::function<void()>& body)
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&dialog] {
        ADD_FAILURE() << "the dialog was still open";
        dialog.EndDialog(-2);
    });
    watchdog.start(kPatienceMs);
    Later(body);
    return dialog.DoModal();
}

void Later(const std::function<void()>& fn)
{
    QTimer::singleShot(0, qApp, fn);
}

void SpinEvents()
{
    QTest::qWait(2);
}

QWidget* ModalWindow()
{
    return QApplication::activeModalWidget();
}

void Click(int id)
{
    auto* button = Control<QAbstractButton>(id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

void TypeText(int id, const std::string& text)
{
    auto* edit = Control<QLineEdit>(id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(QString::fromStdString(text));
}

void SelectWithKeys(int id, int index)
{
    SelectWithKeys(Control<QComboBox>(id), index);
}

std::string TextOf(int id)
{
    QWidget* widget = id == 0 ? ModalWindow() : Control<QWidget>(id);
    QString text;
    if (!widget)
        return std::string();
    if (id == 0)
        text = widget->windowTitle();
    else if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        text = edit->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        text = combo->currentText();
    return text.toStdString();
}

bool IsEnabled(int id)
{
    QWidget* widget = Control<QWidget>(id);
    return widget && widget->isEnabled();
}

int BarPosition(int id)
{
    auto* bar = Control<QProgressBar>(id);
    return bar ? bar->value() : -1;
}

void RecordBarPositions(int id, std::vector<int>* positions)
{
    auto* bar = Control<QProgressBar>(id);
    ASSERT_NE(bar, nullptr) << id;
    QObject::connect(bar, &QProgressBar::valueChanged,
                     [positions](int value) { positions->push_back(value); });
}

void PressCloseBox()
{
    ModalWindow()->close();   // the window manager's close box
}

void Type(QWidget* widget, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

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
