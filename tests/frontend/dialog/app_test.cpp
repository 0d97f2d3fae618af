// The application's start-up runs the main dialog as the main window.
#include "dialog_harness.h"
#include "res/resource_ids.h"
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

// tolmira FILE: the file is the input path. More than one argument runs no
// dialog and ends with exit code 2.
TEST(Application, AFileOnTheCommandLineIsTheInputPath)
{
    std::string input = "not read";
    std::string output = "not read";
    Later([&] {
        input = TextOf(IDC_INPUT_EDIT);
        output = TextOf(IDC_OUTPUT_EDIT);
        Click(IDOK);
    });
    theApp.m_lpCmdLine = "\"/music/新しい 曲.wav\"";
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_EQ(theApp.ExitInstance(), 0);
    EXPECT_EQ(input, "/music/新しい 曲.wav");
    EXPECT_EQ(output, "");
    theApp.m_pMainWnd = nullptr;

    theApp.m_lpCmdLine = "one.wav two.wav";
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_EQ(theApp.ExitInstance(), 2);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    theApp.m_lpCmdLine = "";
}

} // namespace
