// Real message boxes: the quit question owned by the dialog, and the job
// runner's box without an owner, which leaves the dialog usable.
#include "conversion_start.h"
#include "dialog_harness.h"
#include "message_box.h"
#include "res/resource_ids.h"
#include "tolmira_dlg.h"
#include "wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

const std::vector<int> kOkAndCancel = {IDOK, IDCANCEL};

// The quit question during a conversion: modal over the dialog, no icon, OK
// and Cancel; Cancel keeps the dialog, OK ends it.
TEST(MessageBoxes, QuitQuestionIsOwnedWithOkAndCancel)
{
    SetMessageBoxHook(nullptr);
    const TempDir dir;
    CTolmiraDlg dialog;
    int asked = 0;
    const int result = RunModal(dialog, [&] {
        StartConversion(dir);
        for (int answer : {IDCANCEL, IDOK}) {
            Later([&, answer] {
                const std::optional<MessageBoxSeen> box = OpenMessageBox();
                ASSERT_TRUE(box.has_value());
                ++asked;
                EXPECT_EQ(box->text, "処理途中です。終了しますか？");
                EXPECT_EQ(box->caption, "警告");
                EXPECT_FALSE(box->errorIcon);
                EXPECT_TRUE(box->ownedByDialog);
                EXPECT_EQ(box->answers, kOkAndCancel);
                AnswerMessageBox(answer);
            });
            Click(IDOK);
            if (answer == IDCANCEL) {
                EXPECT_EQ(TextOf(0), "Tolmira ");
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
    const struct {
        UINT type;
        int answer;
        std::vector<int> answers;
    } cases[] = {
        {MB_ICONERROR, IDOK, {IDOK}},
        {MB_OKCANCEL, IDCANCEL, kOkAndCancel},
    };
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        for (const auto& c : cases) {
            std::atomic<int> answer{0};
            std::thread worker(
                [&] { answer = ShowMessageBox(nullptr, "起動できません", "multi-thread", c.type); });
            ASSERT_TRUE(WaitFor([] { return OpenMessageBox().has_value(); }, SpinEvents));
            const MessageBoxSeen box = *OpenMessageBox();
            EXPECT_EQ(box.text, "起動できません");
            EXPECT_EQ(box.caption, "multi-thread");
            EXPECT_EQ(box.errorIcon, (c.type & MB_ICONERROR) != 0);
            EXPECT_FALSE(box.ownedByDialog);
            EXPECT_EQ(box.answers, c.answers);
            // The dialog's controls still work.
            SelectWithKeys(IDC_INTERVAL_COMBO, 12 - c.answer);
            EXPECT_EQ(TextOf(IDC_RATIO_LABEL).rfind(TextOf(IDC_INTERVAL_COMBO), 0), 0u);
            AnswerMessageBox(c.answer);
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
            const std::optional<MessageBoxSeen> box = OpenMessageBox();
            sawUnowned = box && !box->ownedByDialog;
            SelectWithKeys(IDC_DIRECTION_COMBO, 1);
            if (box)
                AnswerMessageBox(IDCANCEL);
        });
        CWnd noWindow;
        answer = noWindow.MessageBox("text", "caption", MB_OKCANCEL);
        EXPECT_EQ(TextOf(IDC_RATIO_LABEL), "0と0ｾﾝﾄ 下げる とWAVファイルの長さは 1.000倍になります");
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(sawUnowned);
    EXPECT_EQ(answer, IDCANCEL);
}

} // namespace
