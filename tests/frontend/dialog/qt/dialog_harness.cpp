#include "dialog_harness.h"
#include "qt_widgets.h"

#include "messages.h"
#include "wait.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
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

void PressKey(int id, WPARAM key)
{
    QWidget* control = Control<QWidget>(id);
    ASSERT_NE(control, nullptr) << id;
    control->setFocus();
    const struct {
        WPARAM virtualKey;
        int key;
    } keys[] = {{VK_RETURN, Qt::Key_Return}, {VK_ESCAPE, Qt::Key_Escape}, {VK_SPACE, Qt::Key_Space},
                {VK_TAB, Qt::Key_Tab},       {VK_UP, Qt::Key_Up},         {VK_DOWN, Qt::Key_Down}};
    for (const auto& k : keys)
        if (k.virtualKey == key)
            Type(control, k.key);
    for (int i = 0; i < 5; ++i)
        SpinEvents();
}

void OpenList(int id)
{
    auto* combo = Control<QComboBox>(id);
    ASSERT_NE(combo, nullptr) << id;
    combo->setFocus();
    combo->showPopup();
    WaitFor([combo] { return combo->view()->isVisible(); }, SpinEvents);
}

bool IsListOpen(int id)
{
    auto* combo = Control<QComboBox>(id);
    return combo && combo->view()->isVisible();
}

int FocusedId()
{
    QWidget* window = ModalWindow();
    QWidget* focused = window ? window->focusWidget() : nullptr;
    if (!focused)
        return window ? 0 : -1;
    bool isNumber = false;
    const int id = focused->objectName().toInt(&isNumber);
    return isNumber ? id : -1;
}

CRect ControlRect(int id)
{
    QWidget* control = Control<QWidget>(id);
    if (!control)
        return CRect{};
    const QRect r = control->geometry();
    return CRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

std::vector<std::string> SystemMenuTexts()
{
    std::vector<std::string> texts;
    QWidget* window = ModalWindow();
    auto* menu = window ? window->findChild<QMenu*>("systemMenu", Qt::FindDirectChildrenOnly) : nullptr;
    if (menu)
        for (QAction* action : menu->actions())
            texts.push_back(action->isSeparator() ? std::string() : action->text().toStdString());
    return texts;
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

bool LooksDefault(int id)
{
    auto* button = Control<QPushButton>(id);
    return button && button->isDefault();
}
