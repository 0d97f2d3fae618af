#include "tolmira_dlg.h"

#include "file_dialog.h"
#include "res/resource_ids.h"
#include "shell_execute.h"
#include "version_dlg.h"

namespace {

const char kInputFilter[] = "inputﾌｧｲﾙ(*.wav)|*.wav|すべてのファイル(*.*)|*.*|";
const char kOutputFilter[] = "outputﾌｧｲﾙ(*.wav)|*.wav|すべてのファイル(*.*)|*.*|";

// Both browse buttons use an open dialog: it also accepts a new file's name.
void BrowseInto(CWnd* edit, const char* filter)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter,
                       nullptr);
    if (dialog.DoModal() == IDOK && edit)
        edit->SetWindowText(dialog.GetPathName());
}

} // namespace

void CTolmiraDlg::OnBrowseInput()
{
    BrowseInto(GetDlgItem(IDC_INPUT_EDIT), kInputFilter);
}

void CTolmiraDlg::OnBrowseOutput()
{
    BrowseInto(GetDlgItem(IDC_OUTPUT_EDIT), kOutputFilter);
}

// Opens the output of the last run (not the edit's current text) in the
// desktop's default program; the system reports a file it cannot open.
void CTolmiraDlg::OnListen()
{
    ShellExecute(GetSafeHwnd(), "open", m_outputPath, nullptr, nullptr, SW_SHOW);
}

void CTolmiraDlg::OnAbout()
{
    CVersionDlg versionBox;
    versionBox.DoModal();
}
