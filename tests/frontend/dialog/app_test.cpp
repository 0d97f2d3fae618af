// The application's start-up runs the main dialog as the main window.
#include "dialog_harness.h"
#include "tolmira_app.h"
#include "tolmira_dlg.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Application, InitInstanceRunsTheMainDialogAndEnds)
{
    CWnd* seenByWorker = nullptr;
    bool isMainDialog = false;
    std::string title;
    // InitInstance blocks until the dialog ends, so the checks are queued before it is called.
    Later([&] {
        title = TextOf(0);
        // Asks from another thread, as a job's callbacks do; the join comes before the click,
        // while the dialog still runs.
        std::thread([&] {
            MainWndAccess main;
            seenByWorker = main.get();
            isMainDialog = dynamic_cast<CTolmiraDlg*>(seenByWorker) != nullptr;
        }).join();
        Click(IDOK);
    });
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_EQ(title, "Tolmira ");
    EXPECT_NE(seenByWorker, nullptr);
    EXPECT_TRUE(isMainDialog);
    EXPECT_EQ(MainWndAccess().get(), nullptr);
    // theApp outlives this test, so no pointer may stay behind in it.
    theApp.m_pMainWnd = nullptr;
}

} // namespace
