// Files dropped on the main dialog, delivered as each system delivers a drop.
#include "dialog_harness.h"
#include "drop_harness.h"
#include "res/resource_ids.h"
#include "tolmira_dlg.h"

#include <gtest/gtest.h>

namespace {

TEST(DroppedFiles, FillThePathEditTheyAreDroppedOn)
{
    const std::string first = "/music/新しい 曲.wav";
    const std::string second = "/music/second.wav";
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        TypeText(IDC_OUTPUT_EDIT, "/music/typed.wav");
        DropFiles(IDC_INPUT_EDIT, {first});
        EXPECT_EQ(TextOf(IDC_INPUT_EDIT), first);
        EXPECT_EQ(TextOf(IDC_OUTPUT_EDIT), "/music/typed.wav");

        // Of several files, the first.
        DropFiles(IDC_OUTPUT_EDIT, {second, first});
        EXPECT_EQ(TextOf(IDC_OUTPUT_EDIT), second);
        EXPECT_EQ(TextOf(IDC_INPUT_EDIT), first);

        // Anywhere else in the dialog a drop changes nothing.
        for (const int id : {IDC_RUN, IDC_BROWSE_INPUT, IDC_INTERVAL_COMBO, IDC_RATIO_LABEL, IDC_PROGRESS}) {
            const std::string before = TextOf(id);
            DropFiles(id, {"/music/elsewhere.wav"});
            EXPECT_EQ(TextOf(id), before) << id;
        }
        EXPECT_EQ(TextOf(IDC_INPUT_EDIT), first);
        EXPECT_EQ(TextOf(IDC_OUTPUT_EDIT), second);
        dialog.EndDialog(IDCANCEL);
    });
}

} // namespace
