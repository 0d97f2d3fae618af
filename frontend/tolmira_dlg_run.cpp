#include "tolmira_dlg.h"

// The conversion run comes with the job runner; until then the run does
// nothing and quitting ends the dialog.

void CTolmiraDlg::OnRun() {}

void CTolmiraDlg::OnQuit()
{
    CDialog::OnOK();
}

void CTolmiraDlg::EnableRunButton(BOOL) {}

void CTolmiraDlg::StartProgress() {}

void CTolmiraDlg::UpdateProgress(CString) {}

void CTolmiraDlg::FinishProgress(int) {}
