// Real message boxes: the quit question owned by the dialog, and the job
// runner's box without an owner, which leaves the dialog usable.
#include "dialog_harness.h"
#include "qt/qt_widgets.h"
#include "message_box.h"
#include "res/resource_ids.h"
#include "tolmira_dlg.h"
#include "wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The visible message box with no owner, or null.
QMessageBox* OpenUnownedBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

QStringList ButtonTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* button : box->buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

// The quit question while busy: modal over the dialog, the buttons "OK" and
// "キャンセル"; Cancel keeps the dialog, OK ends it.
TEST(MessageBoxes, QuitQuestionIsOwnedAndReadsOkAndCancel)
{
    SetMessageBoxHook(nullptr);
    CTolmiraDlg dialog;
    int asked = 0;
    const int result = RunModal(dialog, [&] {
        QWidget* window = ModalWindow();
        dialog.m_busy = true;
        for (QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
            Later([&, answer] {
                auto* box = qobject_cast<QMessageBox*>(ModalWindow());
                ASSERT_NE(box, nullptr);
                ++asked;
                EXPECT_EQ(box->text(), QString::fromUtf8("処理途中です。終了しますか？"));
                EXPECT_EQ(box->windowTitle(), QString::fromUtf8("警告"));
                EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
                EXPECT_EQ(box->parentWidget(), window);
                EXPECT_EQ(ButtonTexts(box), (QStringList{"OK", QString::fromUtf8("キャンセル")}));
                box->button(answer)->click();
            });
            Control<QAbstractButton>(IDOK)->click();
            if (answer == QMessageBox::Cancel) {
                EXPECT_EQ(ModalWindow(), window);
            }
        }
    });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(result, IDOK);
}

// The runner's error box from a worker: a window of its own that blocks nothing;
// the worker gets the button pressed.
TEST(MessageBoxes, UnownedBoxFromAWorkerLeavesTheDialogUsable)
{
    SetMessageBoxHook(nullptr);
    struct Case {
        UINT type;
        QMessageBox::StandardButton press;
        int answer;
    };
    const Case cases[] = {
        {MB_ICONERROR, QMessageBox::Ok, IDOK},
        {MB_OKCANCEL, QMessageBox::Cancel, IDCANCEL},
    };
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        QWidget* window = ModalWindow();
        for (const Case& c : cases) {
            std::atomic<int> answer{0};
            std::thread worker(
                [&] { answer = ShowMessageBox(nullptr, "起動できません", "multi-thread", c.type); });
            ASSERT_TRUE(WaitFor([] { return OpenUnownedBox() != nullptr; }, SpinEvents));
            QMessageBox* box = OpenUnownedBox();
            EXPECT_EQ(box->text(), QString::fromUtf8("起動できません"));
            EXPECT_EQ(box->windowTitle(), "multi-thread");
            EXPECT_EQ(box->icon(),
                      c.type & MB_ICONERROR ? QMessageBox::Critical : QMessageBox::NoIcon);
            EXPECT_EQ(box->parentWidget(), nullptr);
            EXPECT_EQ(box->windowModality(), Qt::NonModal);
            // The dialog is still the modal window, and its controls still work.
            EXPECT_EQ(QGuiApplication::modalWindow(), window->windowHandle());
            SelectWithKeys(Control<QComboBox>(IDC_INTERVAL_COMBO), 12 - c.answer);
            EXPECT_TRUE(Control<QLabel>(IDC_RATIO_LABEL)->text().startsWith(
                Control<QComboBox>(IDC_INTERVAL_COMBO)->currentText()));
            box->button(c.press)->click();
            EXPECT_TRUE(WaitFor([&] { return answer != 0; }, SpinEvents));
            worker.join();
            EXPECT_EQ(answer, c.answer);
        }
        dialog.EndDialog(IDCANCEL);
    });
}

// A window object without a window asks on the dialogs' own thread: the box has
// no owner there too, and the dialog's events go on while it waits.
TEST(MessageBoxes, UnownedBoxOnTheDialogsThread)
{
    SetMessageBoxHook(nullptr);
    CTolmiraDlg dialog;
    int answer = 0;
    bool sawUnowned = false;
    RunModal(dialog, [&] {
        Later([&] {
            QMessageBox* box = OpenUnownedBox();
            sawUnowned = box && box->parentWidget() == nullptr;
            SelectWithKeys(Control<QComboBox>(IDC_DIRECTION_COMBO), 1);
            if (box)
                box->button(QMessageBox::Cancel)->click();
        });
        CWnd noWindow;
        answer = noWindow.MessageBox("text", "caption", MB_OKCANCEL);
        EXPECT_EQ(dialog.m_ratio.str(), "1.000");
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(sawUnowned);
    EXPECT_EQ(answer, IDCANCEL);
}

// Quitting while the box is open ends the dialog at once; the box closes with
// it and the worker is released with IDOK.
TEST(MessageBoxes, UnownedBoxClosesWithTheDialog)
{
    SetMessageBoxHook(nullptr);
    CTolmiraDlg dialog;
    std::atomic<int> answer{0};
    std::thread worker;
    const int result = RunModal(dialog, [&] {
        worker = std::thread(
            [&] { answer = ShowMessageBox(nullptr, "起動できません", "multi-thread", MB_ICONERROR); });
        ASSERT_TRUE(WaitFor([] { return OpenUnownedBox() != nullptr; }, SpinEvents));
        Control<QAbstractButton>(IDOK)->click();
    });
    worker.join();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(OpenUnownedBox(), nullptr);
}

} // namespace
