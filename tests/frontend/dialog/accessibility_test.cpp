// The main dialog through the system's own accessibility on both systems:
// Qt's interfaces on Linux, the controls' MSAA objects on Windows. Wine answers
// those objects but not the names the dialog gives them by annotation (its
// IAccPropServices::SetHwndPropStr is not implemented), so the names that only
// the annotation gives are read on Linux alone (accessibility_qt_test.cpp).
#include "dialog_harness.h"
#include "res/resource_ids.h"
#include "tolmira_dlg.h"

#include <gtest/gtest.h>

namespace {

// Every control has an object; a button's name holds its text; no control
// advertises a key that the dialog swallows (the default button "終了する"
// none for Enter).
TEST(ScreenReader, ButtonsAreNamedByTheirTextAndNoControlAdvertisesAKey)
{
    const struct {
        int id;
        bool button;
    } controls[] = {
        {IDOK, true},           {IDC_INPUT_EDIT, false},      {IDC_OUTPUT_EDIT, false},
        {IDC_BROWSE_INPUT, true}, {IDC_BROWSE_OUTPUT, true},   {IDC_INTERVAL_COMBO, false},
        {IDC_DIRECTION_COMBO, false}, {IDC_CENTS_COMBO, false}, {IDC_PROGRESS, false},
        {IDC_RUN, true},        {IDC_STATUS, false},          {IDC_RATIO_LABEL, false},
        {IDC_ABOUT, true},      {IDC_LISTEN, true},           {IDC_PERCENT_LABEL, false},
    };
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        for (const auto& c : controls) {
            const ScreenReaderSeen seen = SeenByScreenReader(c.id);
            ASSERT_TRUE(seen.found) << c.id;
            EXPECT_EQ(seen.shortcut, "") << c.id;
            if (c.button) {
                EXPECT_NE(seen.name.find(TextOf(c.id)), std::string::npos) << c.id << " " << seen.name;
            }
        }
        dialog.EndDialog(IDCANCEL);
    });
}

} // namespace
