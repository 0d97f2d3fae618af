// The dialogs and message boxes keep running at their fixed size whatever
// state the window system puts their windows in (maximised, full screen), as
// windows with a fixed frame do under every window manager. Under a Wayland
// compositor (scripts/wayland_tests.sh) the compositor answers each request
// with a configure event of its own size, and ends a client whose next frame
// in that state has another size.
// Linux only: these ask the toolkit's windows for their states.
#include "dialog_harness.h"
#include "message_box.h"
#include "qt/qt_widgets.h"
#include "tolmira_dlg.h"
#include "wait.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <thread>

namespace {

const struct {
    const char* name;
    Qt::WindowState state;
} kSizingStates[] = {{"maximised", Qt::WindowMaximized}, {"full screen", Qt::WindowFullScreen}};

// Asks for state on window's window, draws frames while the window system
// answers (one in the state it configured must have its size) and checks that
// the state was given back and the window runs on at its size.
void ExpectKeepsItsSize(QWidget* window, Qt::WindowState state)
{
    QWindow* handle = window->windowHandle();
    ASSERT_TRUE(WaitFor([&] { return handle->isExposed(); }, SpinEvents));
    const QSize size = window->size();
    handle->setWindowStates(state);
    for (int i = 0; i < 50; ++i) {
        if (handle->isExposed())
            window->repaint();
        QTest::qWait(10);
    }
    EXPECT_TRUE(WaitFor([&] { return !(handle->windowStates() & state); }, SpinEvents));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(window->minimumSize(), size);
    EXPECT_EQ(window->maximumSize(), size);
}

TEST(WindowStates, DialogKeepsItsSize)
{
    for (const auto& c : kSizingStates) {
        SCOPED_TRACE(c.name);
        CTolmiraDlg dialog;
        RunModal(dialog, [&] {
            QWidget* window = ModalWindow();
            ASSERT_NE(window, nullptr);
            ExpectKeepsItsSize(window, c.state);
            ASSERT_EQ(ModalWindow(), window);
            TypeText(1001, "still typing");
            EXPECT_EQ(TextOf(1001), "still typing");
            dialog.EndDialog(IDOK);
        });
    }
}

TEST(WindowStates, MessageBoxKeepsItsSize)
{
    SetMessageBoxHook(nullptr);
    for (const auto& c : kSizingStates) {
        SCOPED_TRACE(c.name);
        CTolmiraDlg dialog;
        RunModal(dialog, [&] {
            int answer = 0;
            std::thread worker([&] { answer = ShowMessageBox(nullptr, "起動できません", "tolmira", MB_ICONERROR); });
            QMessageBox* box = nullptr;
            ASSERT_TRUE(WaitFor(
                [&] {
                    for (QWidget* widget : QApplication::topLevelWidgets())
                        if (auto* shown = qobject_cast<QMessageBox*>(widget); shown && shown->isVisible())
                            box = shown;
                    return box != nullptr;
                },
                SpinEvents));
            ExpectKeepsItsSize(box, c.state);
            box->button(QMessageBox::Ok)->click();
            worker.join();
            EXPECT_EQ(answer, IDOK);
            dialog.EndDialog(IDOK);
        });
    }
}

} // namespace
