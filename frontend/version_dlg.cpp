/*
 * A dialog run from its template, with CDialog's own message handling unchanged.
 */
#include "version_dlg.h"

#include "res/resource_ids.h"

CVersionDlg::CVersionDlg() : CDialog(IDD_VERSION_BOX) {}

void CVersionDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
}

BEGIN_MESSAGE_MAP(CVersionDlg, CDialog)
END_MESSAGE_MAP()
