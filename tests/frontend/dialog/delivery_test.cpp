// Calls from other threads: delivered to the dialog's thread while the dialog
// runs, dropped once it ends, and the gate to the main window.
#include "dialog_harness.h"
#include "message_box.h"
#include "res/resource_ids.h"
#include "tolmira_app.h"
#include "tolmira_dlg.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Waits on the dialog's thread without handling its events, so that calls
// from other threads stay pending meanwhile.
void SpinUntil(const std::atomic<bool>& flag)
{
    while (!flag)
        std::this_thread::yield();
}

TEST(Delivery, ControlCallsFromAWorkerRunOnTheDialogsThread)
{
    CTolmiraDlg dialog;
    std::thread::id ranOn;
    int position = -1;
    CString status;
    RunModal(dialog, [&] {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            dialog.m_status.SetWindowText("変換中です...");
            dialog.m_progress.SetPos(37);
            position = dialog.m_progress.GetPos();
            dialog.m_runButton.EnableWindow(FALSE);
            dialog.m_status.GetWindowText(status);
            dialog.SendCall([&] { ranOn = std::this_thread::get_id(); });
            done = true;
        });
        EXPECT_TRUE(WaitFor([&] { return done.load(); }, SpinEvents));
        worker.join();
        EXPECT_EQ(TextOf(IDC_STATUS), "変換中です...");
        EXPECT_EQ(BarPosition(IDC_PROGRESS), 37);
        EXPECT_FALSE(IsEnabled(IDC_RUN));
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(position, 37);
    EXPECT_EQ(status.str(), "変換中です...");
}

TEST(Delivery, OnTheDialogsThreadACallRunsAtOnce)
{
    CTolmiraDlg dialog;
    bool before = false;
    dialog.SendCall([&] { before = true; });
    EXPECT_TRUE(before);
    RunModal(dialog, [&] {
        bool during = false;
        dialog.SendCall([&] { during = true; });
        EXPECT_TRUE(during);
        dialog.EndDialog(IDCANCEL);
    });
}

TEST(Delivery, WorkerCallsReachNothingBeforeTheStartAndAfterTheEnd)
{
    CTolmiraDlg dialog;
    std::atomic<int> ran{0};
    auto callFromWorker = [&] {
        std::thread([&] {
            dialog.SendCall([&] { ++ran; });
            dialog.m_status.SetWindowText("x");
            CString text = "unchanged";
            dialog.m_status.GetWindowText(text);
            EXPECT_EQ(text.str(), "unchanged");
        }).join();
    };
    callFromWorker();
    RunModal(dialog, [&] { dialog.EndDialog(IDCANCEL); });
    callFromWorker();
    EXPECT_EQ(ran, 0);
}

// The run's pattern: a worker inside MainWndAccess waits in SendCall while the
// dialog's thread is busy and then ends the dialog. The call is dropped, the
// worker released, and EndDialog returns only after the worker has left the
// gate.
TEST(Delivery, EndingTheDialogDropsPendingCallsAndWaitsForTheGate)
{
    CTolmiraDlg dialog;
    theApp.m_pMainWnd = &dialog;
    std::atomic<bool> inside{false};
    std::atomic<bool> left{false};
    std::atomic<bool> ran{false};
    std::atomic<bool> leftBeforeEnd{false};
    std::atomic<int> boxAnswer{0};
    std::thread worker;
    RunModal(dialog, [&] {
        worker = std::thread([&] {
            {
                MainWndAccess main;
                CWnd* window = main.get();
                EXPECT_EQ(window, &dialog);
                inside = true;
                if (window)
                    window->SendCall([&] { ran = true; });
                left = true;
            }
            boxAnswer = ShowMessageBox(nullptr, "text", "caption", MB_OKCANCEL);
        });
        SpinUntil(inside);
        std::this_thread::sleep_for(50ms);   // lets the worker's call become pending
        dialog.EndDialog(IDCANCEL);
        leftBeforeEnd = left.load();
    });
    worker.join();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(leftBeforeEnd);
    // The user interface has ended: a box from a worker answers IDOK at once.
    EXPECT_EQ(boxAnswer, IDOK);
    EXPECT_EQ(MainWndAccess().get(), nullptr);
    theApp.m_pMainWnd = nullptr;
}

// Closing the version box while a worker inside MainWndAccess waits for a call
// to the main window: the box ends without waiting for the worker, and the
// call runs on the main window afterwards.
TEST(Delivery, VersionBoxEndsWhileAWorkerWaitsOnTheMainWindow)
{
    CTolmiraDlg dialog;
    theApp.m_pMainWnd = &dialog;
    std::atomic<bool> inside{false};
    std::atomic<bool> ran{false};
    std::thread worker;
    RunModal(dialog, [&] {
        Later([&] {
            worker = std::thread([&] {
                MainWndAccess main;
                inside = true;
                if (CWnd* window = main.get())
                    window->SendCall([&] { ran = true; });
            });
            SpinUntil(inside);
            std::this_thread::sleep_for(20ms);
            Click(IDOK);   // the version box's OK
        });
        Click(IDC_ABOUT);
        EXPECT_TRUE(WaitFor([&] { return ran.load(); }, SpinEvents));
        dialog.EndDialog(IDCANCEL);
    });
    worker.join();
    EXPECT_TRUE(ran);
    theApp.m_pMainWnd = nullptr;
}

TEST(Delivery, MainWndAccessSeesOnlyTheRunningMainWindow)
{
    CTolmiraDlg dialog;
    theApp.m_pMainWnd = &dialog;
    EXPECT_EQ(MainWndAccess().get(), nullptr);
    CWnd* seen = nullptr;
    RunModal(dialog, [&] {
        std::thread([&] { seen = MainWndAccess().get(); }).join();
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(seen, &dialog);
    std::thread([&] { seen = MainWndAccess().get(); }).join();
    EXPECT_EQ(seen, nullptr);
    theApp.m_pMainWnd = nullptr;
}

} // namespace
