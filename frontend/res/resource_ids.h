// Ids of the front end's resources, shared by the templates and the code.
#pragma once

// Dialogs, strings, icons and the system-menu command.
constexpr unsigned IDD_VERSION_BOX = 100;
constexpr unsigned IDS_VERSION_MENU = 101;
constexpr unsigned IDD_TOLMIRA_DIALOG = 102;
constexpr unsigned IDR_MAINFRAME = 128;
constexpr unsigned IDM_VERSION_BOX = 0x0010;

// Controls of the main dialog (button 1, IDOK, is "終了する").
constexpr int IDC_INPUT_EDIT = 1001;
constexpr int IDC_OUTPUT_EDIT = 1002;
constexpr int IDC_INTERVAL_COMBO = 1004;
constexpr int IDC_DIRECTION_COMBO = 1005;
constexpr int IDC_CENTS_COMBO = 1006;
constexpr int IDC_PROGRESS = 1007;
constexpr int IDC_RUN = 1008;
constexpr int IDC_STATUS = 1009;
constexpr int IDC_RATIO_LABEL = 1010;
constexpr int IDC_VERSION_LABEL = 1012;
constexpr int IDC_PERCENT_LABEL = 1015;
constexpr int IDC_ABOUT = 1016;
constexpr int IDC_LISTEN = 1023;
constexpr int IDC_BROWSE_INPUT = 1169;
constexpr int IDC_BROWSE_OUTPUT = 1170;
