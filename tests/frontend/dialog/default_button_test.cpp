// Which push button the main dialog draws as its default: the one with the
// focus, and while another control (an edit, a list, a static) has the focus,
// the dialog's default id, which is the template's last default push button
// ("試聴する").
#include "dialog_harness.h"
#include "res/resource_ids.h"
#include "tolmira_dlg.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPushButtons[] = {IDOK, IDC_BROWSE_INPUT, IDC_BROWSE_OUTPUT, IDC_RUN,
                                IDC_ABOUT, IDC_LISTEN};

// Tab walks the template order from "終了する", where the focus starts. (The
// start itself is left out: Wine draws the default id's button there until the
// focus first moves.)
TEST(DefaultButton, FollowsTheFocusAndFallsBackToTheDefaultId)
{
    struct Step {
        int focus;
        int looksDefault;
    };
    const Step steps[] = {
        {IDC_INPUT_EDIT, IDC_LISTEN},     {IDC_OUTPUT_EDIT, IDC_LISTEN},
        {IDC_BROWSE_INPUT, IDC_BROWSE_INPUT}, {IDC_BROWSE_OUTPUT, IDC_BROWSE_OUTPUT},
        {IDC_INTERVAL_COMBO, IDC_LISTEN}, {IDC_DIRECTION_COMBO, IDC_LISTEN},
        {IDC_RUN, IDC_RUN},               {IDC_CENTS_COMBO, IDC_LISTEN},
        {IDC_ABOUT, IDC_ABOUT},           {IDC_LISTEN, IDC_LISTEN},
        {IDOK, IDOK},
    };
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        ASSERT_EQ(FocusedId(), IDOK);
        // The new window takes the activation, and with it the focus events.
        for (int i = 0; i < 5; ++i)
            SpinEvents();
        for (const Step& step : steps) {
            PressKey(FocusedId(), VK_TAB);
            ASSERT_EQ(FocusedId(), step.focus);
            for (int id : kPushButtons)
                EXPECT_EQ(LooksDefault(id), id == step.looksDefault)
                    << "button " << id << " with the focus on " << step.focus;
        }
        dialog.EndDialog(IDCANCEL);
    });
}

// A static or the progress bar that took the focus by an arrow is no button:
// the default id's button is drawn as default.
TEST(DefaultButton, OnAStaticOrTheBarIsTheDefaultId)
{
    const struct {
        int from;
        int onto;
    } moves[] = {{IDOK, IDC_PERCENT_LABEL}, {IDC_RUN, IDC_PROGRESS}, {IDC_BROWSE_INPUT, IDC_STATIC}};
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        for (int i = 0; i < 5; ++i)
            SpinEvents();
        for (const auto& move : moves) {
            PressKey(move.from, VK_UP);
            ASSERT_EQ(FocusedId(), move.onto);
            for (int id : kPushButtons)
                EXPECT_EQ(LooksDefault(id), id == IDC_LISTEN)
                    << "button " << id << " with the focus on " << move.onto;
        }
        dialog.EndDialog(IDCANCEL);
    });
}

} // namespace
