// Choosing interval, cents and direction in the real combo boxes.
#include "decimal_comma_locale.h"
#include "dialog_harness.h"
#include "length_factor.h"
#include "res/resource_ids.h"
#include "tolmira_dlg.h"

#include <gtest/gtest.h>

namespace {

std::string Sentence()
{
    return TextOf(IDC_RATIO_LABEL);
}

TEST(IntervalSelection, LoweringAloneAtStart)
{
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        SelectWithKeys(IDC_DIRECTION_COMBO, 1);
        EXPECT_EQ(Sentence(), "0と0ｾﾝﾄ 下げる とWAVファイルの長さは 1.000倍になります");
        dialog.EndDialog(IDCANCEL);
    });
}

TEST(IntervalSelection, SentenceFollowsAllThreeSelections)
{
    struct Case {
        int interval;
        int cents;
        int direction;
        const char* sentence;
    };
    const Case cases[] = {
        {1, 1, 0, "半音と25ｾﾝﾄ 上げる とWAVファイルの長さは 0.930倍になります"},
        {1, 2, 1, "半音と50ｾﾝﾄ 下げる とWAVファイルの長さは 1.091倍になります"},
        {12, 0, 0, "ｵｸﾀｰﾌﾞと0ｾﾝﾄ 上げる とWAVファイルの長さは 0.500倍になります"},
        {12, 0, 1, "ｵｸﾀｰﾌﾞと0ｾﾝﾄ 下げる とWAVファイルの長さは 2.000倍になります"},
        {12, 3, 0, "ｵｸﾀｰﾌﾞと75ｾﾝﾄ 上げる とWAVファイルの長さは 0.479倍になります"},
        {12, 3, 1, "ｵｸﾀｰﾌﾞと75ｾﾝﾄ 下げる とWAVファイルの長さは 2.089倍になります"},
        // Back to the start's selections: the text is 1.000, no longer "1".
        {0, 0, 0, "0と0ｾﾝﾄ 上げる とWAVファイルの長さは 1.000倍になります"},
    };
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        for (const Case& c : cases) {
            SelectWithKeys(IDC_INTERVAL_COMBO, c.interval);
            SelectWithKeys(IDC_CENTS_COMBO, c.cents);
            SelectWithKeys(IDC_DIRECTION_COMBO, c.direction);
            EXPECT_EQ(Sentence(), c.sentence);
        }
        dialog.EndDialog(IDCANCEL);
    });
}

// A user's locale that writes numbers with a decimal comma changes nothing: the
// factor text keeps its point (on the tool's command line too, which the run
// tests show).
TEST(IntervalSelection, FactorTextHasAPointInADecimalCommaLocale)
{
    const DecimalCommaLocale german;
    EXPECT_EQ(LengthFactorText(1, 50, true).str(), "1.091");
    CTolmiraDlg dialog;
    RunModal(dialog, [&] {
        SelectWithKeys(IDC_INTERVAL_COMBO, 12);
        EXPECT_EQ(Sentence(), "ｵｸﾀｰﾌﾞと0ｾﾝﾄ 上げる とWAVファイルの長さは 0.500倍になります");
        dialog.EndDialog(IDCANCEL);
    });
}

} // namespace
