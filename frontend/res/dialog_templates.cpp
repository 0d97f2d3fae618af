/*
 * Describes two dialogs as constant tables of controls, combo box items and accessible names,
 * gathered by one DialogTemplate record each. The records point into the tables, which live as
 * long as the program, and take their counts from std::size, so an added row is counted without
 * another edit. Row order carries meaning: it sets the tab order, the order of the combo boxes'
 * items and the row numbers by which accessible names refer to their labels.
 */
#include "dialog_templates.h"

#include "resource_ids.h"
#include "styles.h"

#include <iterator>

namespace {

// Every control row includes these bits; without WS_VISIBLE a control would be created hidden.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Fonts are matched by face name, so the full-width letters are part of the name and must not be
// replaced by ASCII ones.
constexpr const char* kDialogFont = "ＭＳ Ｐゴシック";
// Used by the version box; the main dialog asks for the same font and size with kDefaultCharSet.
constexpr std::uint8_t kAnsiCharSet = 0;
constexpr std::uint8_t kDefaultCharSet = 1;

// Template order is the tab order.
const ControlRow kMainControls[] = {
    {IDOK, ControlClass::Button, "終了する", 0, 73, 180, 43, 22,
     kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDC_INPUT_EDIT, ControlClass::Edit, nullptr, 0, 10, 29, 198, 16,
     kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {IDC_OUTPUT_EDIT, ControlClass::Edit, nullptr, 0, 10, 68, 199, 16,
     kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {IDC_STATIC, ControlClass::Static, "入力WAVファイル", 0, 22, 17, 178, 8,
     kChild | SS_LEFT | WS_GROUP},
    {IDC_BROWSE_INPUT, ControlClass::Button, "参照", 0, 220, 29, 24, 16,
     kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_STATIC, ControlClass::Static, "出力WAVファイル", 0, 23, 57, 120, 8,
     kChild | SS_LEFT | WS_GROUP},
    {IDC_BROWSE_OUTPUT, ControlClass::Button, "参照", 0, 220, 68, 24, 16,
     kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_INTERVAL_COMBO, ControlClass::ComboBox, nullptr, 0, 10, 102, 43, 89,
     kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {IDC_DIRECTION_COMBO, ControlClass::ComboBox, nullptr, 0, 119, 102, 43, 88,
     kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {IDC_PROGRESS, ControlClass::ProgressBar, "Progress1", 0, 10, 154, 148, 18,
     kChild | WS_BORDER},
    {IDC_RUN, ControlClass::Button, "実行", 0, 198, 102, 46, 22,
     kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_STATUS, ControlClass::Static, nullptr, 0, 10, 138, 199, 9, kChild | SS_LEFT | WS_GROUP},
    {IDC_CENTS_COMBO, ControlClass::ComboBox, nullptr, 0, 65, 102, 43, 89,
     kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {IDC_RATIO_LABEL, ControlClass::Static, nullptr, 0, 10, 119, 188, 16,
     kChild | SS_LEFT | WS_GROUP},
    {IDC_VERSION_LABEL, ControlClass::Static, "tolmira ver.1.2", 0, 179, 193, 65, 9,
     kChild | SS_LEFT | WS_GROUP},
    {IDC_ABOUT, ControlClass::Button, "about", 0, 10, 180, 41, 22,
     kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_LISTEN, ControlClass::Button, "試聴する", 0, 198, 154, 46, 21,
     kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDC_PERCENT_LABEL, ControlClass::Static, nullptr, 0, 162, 154, 27, 14,
     kChild | SS_LEFT | WS_GROUP},
};

// The combo boxes' items: interval, then direction, then cents.
const DialogInitRecord kMainInitData[] = {
    {IDC_INTERVAL_COMBO, CB_ADDSTRING, "0"},
    {IDC_INTERVAL_COMBO, CB_ADDSTRING, "半音"},
    {IDC_INTERVAL_COMBO, CB_ADDSTRING, "2度"},
    {IDC_INTERVAL_COMBO, CB_ADDSTRING, "短3度"},
    {IDC_INTERVAL_COMBO, CB_ADDSTRING, "長3度"},
    {IDC_INTERVAL_COMBO, CB_ADDSTRING, "4度"},
    {IDC_INTERVAL_COMBO, CB_ADDSTRING, "増4度"},
    {IDC_INTERVAL_COMBO, CB_ADDSTRING, "5度"},
    {IDC_INTERVAL_COMBO, CB_ADDSTRING, "短6度"},
    {IDC_INTERVAL_COMBO, CB_ADDSTRING, "長6度"},
    {IDC_INTERVAL_COMBO, CB_ADDSTRING, "短7度"},
    {IDC_INTERVAL_COMBO, CB_ADDSTRING, "長7度"},
    {IDC_INTERVAL_COMBO, CB_ADDSTRING, "ｵｸﾀｰﾌﾞ"},
    {IDC_DIRECTION_COMBO, CB_ADDSTRING, "上げる"},
    {IDC_DIRECTION_COMBO, CB_ADDSTRING, "下げる"},
    {IDC_CENTS_COMBO, CB_ADDSTRING, "0ｾﾝﾄ"},
    {IDC_CENTS_COMBO, CB_ADDSTRING, "25ｾﾝﾄ"},
    {IDC_CENTS_COMBO, CB_ADDSTRING, "50ｾﾝﾄ"},
    {IDC_CENTS_COMBO, CB_ADDSTRING, "75ｾﾝﾄ"},
};

// The names a screen reader tells the controls apart by. The edits' labels
// follow them in the template (rows 3 and 5), so the names are given here.
const AccessibleControl kMainAccessible[] = {
    {IDC_INPUT_EDIT, "入力WAVファイル", 3, false},
    {IDC_OUTPUT_EDIT, "出力WAVファイル", 5, false},
    {IDC_BROWSE_INPUT, "入力WAVファイルを参照", -1, false},
    {IDC_BROWSE_OUTPUT, "出力WAVファイルを参照", -1, false},
    {IDC_INTERVAL_COMBO, "音程", -1, false},
    {IDC_DIRECTION_COMBO, "上げ下げ", -1, false},
    {IDC_CENTS_COMBO, "セント", -1, false},
    {IDC_PROGRESS, "進行状況", -1, false},
    {IDC_STATUS, nullptr, -1, true},
    {IDC_PERCENT_LABEL, "進捗率", -1, false},
};

// The icon row has no text and names its picture by resource id in the fourth field, which is 0 in
// the other rows. The three static rows share IDC_STATIC, so an id lookup cannot tell them apart.
// SS_NOPREFIX shows an ampersand as it is instead of underlining the next letter. OK is the only
// tab stop.
const ControlRow kVersionControls[] = {
    {IDC_STATIC, ControlClass::Static, nullptr, static_cast<int>(IDR_MAINFRAME), 7, 13, 20, 20,
     kChild | SS_ICON},
    {IDC_STATIC, ControlClass::Static, "Tolmira Version 1.2", 0, 40, 13, 119, 8,
     kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP},
    {IDC_STATIC, ControlClass::Static, "(c) 2026 the tolmira developers", 0, 41, 27, 119, 8,
     kChild | SS_LEFT | WS_GROUP},
    {IDOK, ControlClass::Button, "OK", 0, 155, 21, 50, 14,
     kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
};

} // namespace

// Positions and sizes are in dialog units, which scale with the font: the run button starts at 198
// and is 46 wide, so it ends at 244 of 255. The combo boxes do not sort, so an item's index is its
// place in the table; among the intervals that is also its number of semitones, "5度" being item 7.
// Label rows in the accessible table count from 0, so a control inserted above row 5 means
// renumbering them.
const DialogTemplate kMainDialogTemplate = {
    static_cast<int>(IDD_TOLMIRA_DIALOG),
    "Tolmira ",
    0, 0, 255, 216,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    WS_EX_APPWINDOW,
    kDialogFont, 9, kDefaultCharSet,
    kMainControls, std::size(kMainControls),
    kMainInitData, std::size(kMainInitData),
    kMainAccessible, std::size(kMainAccessible),
};

// Unlike the main dialog it lacks WS_VISIBLE, so creating it does not show it by itself. It has no
// combo boxes and no accessible names, hence the null tables with a count of 0.
const DialogTemplate kVersionBoxTemplate = {
    static_cast<int>(IDD_VERSION_BOX),
    "Tolmiraのﾊﾞｰｼﾞｮﾝ情報",
    0, 0, 229, 56,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    kDialogFont, 9, kAnsiCharSet,
    kVersionControls, std::size(kVersionControls),
    nullptr, 0,
    nullptr, 0,
};
