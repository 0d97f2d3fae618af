// The parts of CDialog that are the same on every system.
#include "dialog.h"

#include "dialog_life.h"
#include "win_app.h"

#include <atomic>

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

bool CDialog::IsMainWindow() const
{
    const CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd == this;
}

void CDialog::EndDialog(int result)
{
    if (!OnOwnThread()) {
        SendCall([&] { EndDialog(result); });
        return;
    }
    m_result = result;
    // The run's life is this object's from its window's creation until the
    // window is destroyed; once ended, a later call only changes the result.
    const DialogLifePtr life = std::atomic_load(&m_life);
    if (!life || HasEnded(life))
        return;
    EndDialogLife(life, IsMainWindow());
    LeaveModalLoop();
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnPaint()
{
    Default();
}
