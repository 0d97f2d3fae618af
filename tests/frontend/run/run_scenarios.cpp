// Scenarios of the whole front end that need a process of their own: ending the
// program while a conversion runs, and running from another folder. The run
// tests start this program with a scenario's name and the files in RUN_INPUT and
// RUN_OUTPUT, and read what it prints.
#include "dialog_harness.h"
#include "message_box.h"
#include "res/resource_ids.h"
#include "run_harness.h"
#include "tolmira_app.h"
#include "tolmira_dlg.h"
#include "wait.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The whole program: theApp runs its dialog; a conversion of a held input is
// started, and once the bar moves the dialog is ended by the quit button
// (answered OK) or by the window manager's close box.
int EndWhileRunning(bool quitButton)
{
    int boxesShown = 0;
    SetMessageBoxHook([&](const MessageBoxRequest&) {
        ++boxesShown;
        return IDOK;
    });
    bool moved = false;
    Later([&] {
        EnterPaths(Env("RUN_INPUT"), Env("RUN_OUTPUT"));
        Click(IDC_RUN);
        moved = WaitFor([] { return BarPosition() >= 1; }, SpinEvents);
        if (quitButton && moved)
            Click(IDOK);
        else
            PressCloseBox();
    });
    theApp.InitInstance();
    SetMessageBoxHook(nullptr);
    if (!moved) {
        std::printf("the bar never moved\n");
        return 1;
    }
    std::printf("ended boxes=%d\n", boxesShown);
    return 0;
}

// One run from wherever this program is: its outcome and every box.
int RunFromHere()
{
    std::vector<MessageBoxRequest> boxes;
    SetMessageBoxHook([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return IDOK;
    });
    CTolmiraDlg dialog;
    theApp.m_pMainWnd = &dialog;
    bool finished = false;
    RunModal(dialog, [&] {
        WatchRunButton();
        EnterPaths(Env("RUN_INPUT"), Env("RUN_OUTPUT"));
        Click(IDC_RUN);
        finished = WaitForJob();
        std::printf("status=%s bar=%d percent=%s enabled=%d\n", LabelText(IDC_STATUS).c_str(),
                    BarPosition(), LabelText(IDC_PERCENT_LABEL).c_str(), RunButtonEnabled());
        dialog.EndDialog(IDCANCEL);
    });
    theApp.m_pMainWnd = nullptr;
    SetMessageBoxHook(nullptr);
    for (const MessageBoxRequest& box : boxes)
        std::printf("box=%s|%s|%u|%s\n", box.caption.c_str(), box.text.c_str(), box.type,
                    box.owner ? "owner" : "no owner");
    return finished ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string scenario = argc > 1 ? argv[1] : "";
    return WithDialogSystem(argc, argv, [&] {
        if (scenario == "quit-while-running")
            return EndWhileRunning(true);
        if (scenario == "close-while-running")
            return EndWhileRunning(false);
        if (scenario == "run-from-here")
            return RunFromHere();
        std::fprintf(stderr,
                     "usage: run_scenarios quit-while-running|close-while-running|run-from-here\n");
        return 2;
    });
}
