// What the message boxes of the Qt backend show beyond message_box_test.cpp:
// the buttons' texts, the modality, the unowned box's end with the dialog.
// Linux only: on Windows the system's box shows its own texts and modality.
#include "conversion_start.h"
#include "dialog_harness.h"
#include "qt/qt_widgets.h"
#include "message_box.h"
#include "res/resource_ids.h"
#include "tolmira_dlg.h"
#include "wait.h"

#include <QAbstractButton>
#include <QApplication>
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

// The box's buttons read "OK" and "キャンセル": the backend's own texts in the
// dialogs' language (Windows writes its own, in the user's language).
TEST(MessageBoxes, QuitQuestionReadsOkAndCancel)
{
    SetMessageBoxHook(nullptr);
    const TempDir dir;
    CTolmiraDlg dialog;
    QStringList texts;
    RunModal(dialog, [&] {
        StartConversion(dir);
        Later([&] {
            auto* box = qobject_cast<QMessageBox*>(ModalWindow());
            ASSERT_NE(box, nullptr);
            texts = ButtonTexts(box);
            box->button(QMessageBox::Cancel)->click();
        });
        Control<QAbstractButton>(IDOK)->click();
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(texts, (QStringList{"OK", QString::fromUtf8("キャンセル")}));
}

// An unowned box blocks no window: the dialog stays the toolkit's modal window
// (on Windows the shared test shows the dialog taking keys meanwhile).
TEST(MessageBoxes, UnownedBoxIsNotModal)
{
    SetMessageBoxHook(nullptr);
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        QWidget* window = ModalWindow();
        std::thread worker([] { ShowMessageBox(nullptr, "起動できません", "multi-thread", MB_ICONERROR); });
        ASSERT_TRUE(WaitFor([] { return OpenUnownedBox() != nullptr; }, SpinEvents));
        EXPECT_EQ(OpenUnownedBox()->windowModality(), Qt::NonModal);
        EXPECT_EQ(QGuiApplication::modalWindow(), window->windowHandle());
        OpenUnownedBox()->button(QMessageBox::Ok)->click();
        worker.join();
        dialog.EndDialog(IDCANCEL);
    });
}

// Quitting while the box is open ends the dialog at once; the box closes with
// it and the worker is released with IDOK. Linux only: on Windows the box goes
// with the process that the dialog's end ends, and the test program outlives it.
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
