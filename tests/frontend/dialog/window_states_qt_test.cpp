// The main dialog keeps running at its template's size whatever state the
// window system puts its window in (maximised, full screen), as a dialog with
// a fixed frame does under every window manager. Under a Wayland compositor
// (scripts/wayland_tests.sh) the compositor answers each request with a
// configure event of its own size, and ends a client whose next frame in that
// state has another size.
// Linux only: these ask the toolkit's window for its states.
#include "dialog_harness.h"
#include "qt/qt_widgets.h"
#include "tolmira_dlg.h"
#include "wait.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(WindowStates, DialogKeepsItsSizeWhenMaximisedOrFullScreen)
{
    const struct {
        const char* name;
        Qt::WindowState state;
    } cases[] = {{"maximised", Qt::WindowMaximized}, {"full screen", Qt::WindowFullScreen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTolmiraDlg dialog;
        RunModal(dialog, [&] {
            QWidget* window = ModalWindow();
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(WaitFor([&] { return window->windowHandle()->isExposed(); }, SpinEvents));
            const QSize size = window->size();
            QWindow* handle = window->windowHandle();
            handle->setWindowStates(c.state);
            // Frames drawn while the window system answers: one in the state it
            // configured must have its size.
            for (int i = 0; i < 50; ++i) {
                if (handle->isExposed())
                    window->repaint();
                QTest::qWait(10);
            }
            // The state given back.
            EXPECT_TRUE(WaitFor([&] { return !(handle->windowStates() & c.state); }, SpinEvents));
            ASSERT_EQ(ModalWindow(), window);
            EXPECT_EQ(window->size(), size);
            EXPECT_EQ(window->minimumSize(), size);
            EXPECT_EQ(window->maximumSize(), size);
            TypeText(1001, "still typing");
            EXPECT_EQ(TextOf(1001), "still typing");
            dialog.EndDialog(IDOK);
        });
    }
}

} // namespace
