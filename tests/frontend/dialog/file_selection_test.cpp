// The browse buttons and the listen button, answered through the layer's hooks.
#include "dialog_harness.h"
#include "file_dialog.h"
#include "res/resource_ids.h"
#include "shell_execute.h"
#include "tolmira_dlg.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class FileSelectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetFileDialogHook([this](const FileDialogRequest& request) {
            fileRequests.push_back(request);
            return answer;
        });
        SetShellExecuteHook([this](const ShellExecuteRequest& request) {
            shellRequests.push_back(request);
            return false;
        });
    }
    void TearDown() override
    {
        SetFileDialogHook(nullptr);
        SetShellExecuteHook(nullptr);
    }

    std::optional<std::string> answer;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<ShellExecuteRequest> shellRequests;
};

TEST_F(FileSelectionTest, BrowseButtonsFillTheirEdits)
{
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        answer = "/music/in put.wav";
        Click(IDC_BROWSE_INPUT);
        answer = "/music/新しい.wav";   // a file that does not exist yet
        Click(IDC_BROWSE_OUTPUT);
        EXPECT_EQ(TextOf(IDC_INPUT_EDIT), "/music/in put.wav");
        EXPECT_EQ(TextOf(IDC_OUTPUT_EDIT), "/music/新しい.wav");

        // Cancelled: the edit keeps its text.
        answer.reset();
        Click(IDC_BROWSE_OUTPUT);
        EXPECT_EQ(TextOf(IDC_OUTPUT_EDIT), "/music/新しい.wav");
        dialog.EndDialog(IDCANCEL);
    });

    ASSERT_EQ(fileRequests.size(), 3u);
    const char* kinds[] = {"input", "output", "output"};
    for (std::size_t i = 0; i < fileRequests.size(); ++i) {
        const FileDialogRequest& request = fileRequests[i];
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
        dialog.m_outputPath = "/music/last run.wav";   // as the run button takes it
        TypeText(IDC_OUTPUT_EDIT, "/music/edited.wav");
        Click(IDC_LISTEN);
        dialog.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(shellRequests.size(), 2u);
    EXPECT_EQ(shellRequests[0].file, "");
    EXPECT_EQ(shellRequests[1].file, "/music/last run.wav");
    for (const ShellExecuteRequest& request : shellRequests) {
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
