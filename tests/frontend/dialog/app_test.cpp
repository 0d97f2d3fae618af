// The application's start-up runs the main dialog as the main window.
#include "dialog_harness.h"
#include "tolmira_app.h"
#include "tolmira_dlg.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Application, InitInstanceRunsTheMainDialogAndEnds)
{
    CWnd* seenByWorker = nullptr;
    bool isMainDialog = false;
    QString title;
    Later([&] {
        title = ModalWindow()->windowTitle();
        std::thread([&] {
            MainWndAccess main;
            seenByWorker = main.get();
            isMainDialog = dynamic_cast<CTolmiraDlg*>(seenByWorker) != nullptr;
        }).join();
        Control<QPushButton>(IDOK)->click();
    });
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_EQ(title, "Tolmira ");
    EXPECT_NE(seenByWorker, nullptr);
    EXPECT_TRUE(isMainDialog);
    EXPECT_EQ(MainWndAccess().get(), nullptr);
    theApp.m_pMainWnd = nullptr;
}

} // namespace
