// The main dialog at the display's scale: the dialog manager makes its base
// units from the dialog font at the system's dots per inch, and every rectangle
// follows them. The scale is the Wine prefix's LogPixels, which the test's
// WINE_RUN_DPI chooses (cmake/wine-run.sh); without it, 96.
#include "dialog_harness.h"
#include "res/resource_ids.h"
#include "tolmira_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(DisplayScale, MainDialogFollowsTheFontAtTheDisplaysScale)
{
    // IPAPGothic at 9 points, pinned from Wine's dialog manager: base units, the
    // client area (255 x 216 units) and the quit button (73, 180, 43 x 22).
    struct Scale {
        int dpi;
        int baseX;
        int baseY;
        int width;
        int height;
        CRect quit;
    };
    const Scale scales[] = {
        {96, 7, 13, 446, 351, {128, 293, 203, 329}},
        {120, 9, 16, 574, 432, {164, 360, 261, 404}},
        {144, 11, 20, 701, 540, {201, 450, 319, 505}},
        {192, 14, 26, 893, 702, {256, 585, 407, 657}},
    };
    const char* asked = std::getenv("WINE_RUN_DPI");
    const int dpi = asked ? std::atoi(asked) : 96;
    const Scale* scale = nullptr;
    for (const Scale& s : scales)
        if (s.dpi == dpi)
            scale = &s;
    ASSERT_NE(scale, nullptr) << "no pinned layout for " << dpi << " dpi";

    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        CRect units{0, 0, 4, 8};
        dialog.MapDialogRect(&units);
        EXPECT_EQ(units.right, scale->baseX);
        EXPECT_EQ(units.bottom, scale->baseY);
        CRect client{0, 0, 255, 216};
        dialog.MapDialogRect(&client);
        EXPECT_EQ(client.right, scale->width);
        EXPECT_EQ(client.bottom, scale->height);
        EXPECT_EQ(ControlRect(IDOK), scale->quit);
        dialog.EndDialog(IDCANCEL);
    });
}

} // namespace
