/*
 * Drives the main dialog: it binds the controls to members, sets the starting state and answers
 * system menu, paint and key messages. The message map leads each message to its handler, while
 * PreTranslateMessage sees keys before they are dispatched. The selection members repeat what the
 * combo boxes show, so both must change together.
 */
#include "tolmira_dlg.h"

#include "menu.h"
#include "paint_dc.h"
#include "res/resource_ids.h"
#include "version_dlg.h"
#include "win_app.h"

CTolmiraDlg::CTolmiraDlg(CWnd* parent)
    : CDialog(IDD_TOLMIRA_DIALOG, parent), m_threadId(0), m_thread(nullptr), m_busy(false)
{
    // Needs a live application object with its resources already set, so the dialog cannot be
    // constructed before theApp.
    m_icon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CTolmiraDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PROGRESS, m_progress);
    DDX_Control(dx, IDC_STATUS, m_status);
    DDX_Control(dx, IDC_INTERVAL_COMBO, m_intervalCombo);
    DDX_Control(dx, IDC_DIRECTION_COMBO, m_directionCombo);
    DDX_Control(dx, IDC_RATIO_LABEL, m_ratioLabel);
    DDX_Control(dx, IDC_CENTS_COMBO, m_centsCombo);
    DDX_Control(dx, IDC_INPUT_EDIT, m_inputEdit);
    DDX_Control(dx, IDC_OUTPUT_EDIT, m_outputEdit);
    DDX_Control(dx, IDC_PERCENT_LABEL, m_percentLabel);
    DDX_Control(dx, IDC_RUN, m_runButton);
}

BEGIN_MESSAGE_MAP(CTolmiraDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_BROWSE_INPUT, &CTolmiraDlg::OnBrowseInput)
    ON_BN_CLICKED(IDC_BROWSE_OUTPUT, &CTolmiraDlg::OnBrowseOutput)
    ON_BN_CLICKED(IDC_RUN, &CTolmiraDlg::OnRun)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_PROGRESS, &CTolmiraDlg::OnProgressCustomDraw)
    ON_CBN_SELCHANGE(IDC_INTERVAL_COMBO, &CTolmiraDlg::OnIntervalChange)
    ON_CBN_SELCHANGE(IDC_DIRECTION_COMBO, &CTolmiraDlg::OnDirectionChange)
    ON_CBN_SELCHANGE(IDC_CENTS_COMBO, &CTolmiraDlg::OnCentsChange)
    ON_BN_CLICKED(IDC_ABOUT, &CTolmiraDlg::OnAbout)
    ON_BN_CLICKED(IDOK, &CTolmiraDlg::OnQuit)
    ON_BN_CLICKED(IDC_LISTEN, &CTolmiraDlg::OnListen)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

BOOL CTolmiraDlg::OnInitDialog()
{
    // Comes first because the steps below use the control members, which must be bound by then.
    CDialog::OnInitDialog();

    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
        CString entry;
        entry.LoadString(IDS_VERSION_MENU);
        // If the string is missing, neither the separator nor the entry is added.
        if (!entry.IsEmpty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_VERSION_BOX, entry);
        }
    }

    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);

    m_progress.SetRange(0, 100);
    m_intervalCombo.SetCurSel(0);
    m_centsCombo.SetCurSel(0);
    m_directionCombo.SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the members are set by hand to match item 0 of each
    // box: no shift, upwards, ratio 1.
    m_semitones = 0;
    m_cents = 0;
    m_lower = false;
    m_ratio = "1";
    m_inputEdit.SetWindowText(m_startInputPath);
    m_outputEdit.SetWindowText("");
    m_busy = false;
    DragAcceptFiles();
    return TRUE;   // focus goes to the first tab stop, "終了する"
}

void CTolmiraDlg::OnSysCommand(UINT id, LPARAM)
{
    // The system uses the low four bits of a WM_SYSCOMMAND id itself, so they are masked off
    // before comparing.
    if ((id & SC_COMMAND_MASK) == IDM_VERSION_BOX) {
        CVersionDlg versionBox;
        versionBox.DoModal();
    } else {
        // Move, Close and the other standard commands work only if they are passed on.
        Default();
    }
}

void CTolmiraDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    // Minimised: the icon, centred on the erased background.
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    CRect client;
    GetClientRect(&client);
    // The added 1 rounds up: with 5 spare pixels the icon gets (5 + 1) / 2 = 3 on the left and 2
    // on the right.
    const int x = (client.Width() - iconWidth + 1) / 2;
    const int y = (client.Height() - iconHeight + 1) / 2;
    dc.DrawIcon(x, y, m_icon);
}

HCURSOR CTolmiraDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_icon);
}

// Enter and Esc do nothing anywhere in the dialog: they neither press a
// default button nor cancel.
BOOL CTolmiraDlg::PreTranslateMessage(MSG* msg)
{
    // TRUE marks the key as handled, so it goes no further; other keys keep the base class's
    // treatment.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CTolmiraDlg::OnProgressCustomDraw(NMHDR*, LRESULT* result)
{
    *result = CDRF_DODEFAULT;
}
