// The browse buttons and the listen button, answered through the layer's hooks.
#include "dialog_harness.h"
#include "res/resource_ids.h"
#include "system_dialog_hooks.h"
#include "tolmira_dlg.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class FileSelectionTest : public testing::Test {
protected:
    void SetUp() override { hooks.shellAnswer = false; }

    SystemDialogHooks hooks;
};

TEST_F(FileSelectionTest, BrowseButtonsFillTheirEdits)
{
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        hooks.fileAnswer = "/music/in put.wav";
        Click(IDC_BROWSE_INPUT);
        hooks.fileAnswer = "/music/新しい.wav";   // a file that does not exist yet
        Click(IDC_BROWSE_OUTPUT);
        EXPECT_EQ(TextOf(IDC_INPUT_EDIT), "/music/in put.wav");
        EXPECT_EQ(TextOf(IDC_OUTPUT_EDIT), "/music/新しい.wav");

        // Cancelled: the edit keeps its text.
        hooks.fileAnswer.reset();
        Click(IDC_BROWSE_OUTPUT);
        EXPECT_EQ(TextOf(IDC_OUTPUT_EDIT), "/music/新しい.wav");
        dialog.EndDialog(IDCANCEL);
    });

    ASSERT_EQ(hooks.fileDialogs.size(), 3u);
    const char* kinds[] = {"input", "output", "output"};
    for (std::size_t i = 0; i < hooks.fileDialogs.size(); ++i) {
        const FileDialogRequest& request = hooks.fileDialogs[i];
        EXPECT_TRUE(request.open);
        EXPECT_EQ(request.flags, 6u);
        EXPECT_TRUE(request.defaultExt.empty());
        EXPECT_TRUE(request.fileName.empty());
        const std::vector<std::pair<std::string, std::string>> filters = {
            {std::string(kinds[i]) + "ﾌｧｲﾙ(*.wav)", "*.wav"}, {"すべてのファイル(*.*)", "*.*"}};
        EXPECT_EQ(request.filters, filters);
    }
}

// Listening opens the output path of the last run, not the edit's current text.
TEST_F(FileSelectionTest, ListenOpensTheLastRunsOutput)
{
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        Click(IDC_LISTEN);
        // The run button takes the path even when it refuses the run (no input).
        TypeText(IDC_OUTPUT_EDIT, "/music/last run.wav");
        Click(IDC_RUN);
        EXPECT_EQ(TextOf(IDC_STATUS), "ファイルが未指定です");
        TypeText(IDC_OUTPUT_EDIT, "/music/edited.wav");
        Click(IDC_LISTEN);
        dialog.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(hooks.shellOpens.size(), 2u);
    EXPECT_EQ(hooks.shellOpens[0].file, "");
    EXPECT_EQ(hooks.shellOpens[1].file, "/music/last run.wav");
    for (const ShellExecuteRequest& request : hooks.shellOpens) {
        EXPECT_EQ(request.verb, "open");
        EXPECT_EQ(request.showCommand, SW_SHOW);
        EXPECT_TRUE(request.parameters.empty());
        EXPECT_TRUE(request.directory.empty());
        EXPECT_NE(request.owner, nullptr);
    }
}

// Without a hook, a request the shell cannot pass on is refused quietly.
TEST_F(FileSelectionTest, ShellOpenRefusesWhatItCannotPassOn)
{
    SetShellExecuteHook(nullptr);
    EXPECT_FALSE(ShellExecute(nullptr, "edit", "/music/x.wav", nullptr, nullptr, SW_SHOW));
    EXPECT_FALSE(ShellExecute(nullptr, "open", "/music/x.wav", "-v", nullptr, SW_SHOW));
}

} // namespace
