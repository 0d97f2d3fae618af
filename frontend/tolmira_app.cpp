#include "tolmira_app.h"

#include "res/tolmira_resources.h"
#include "tolmira_dlg.h"

CTolmiraApp theApp;

CTolmiraApp::CTolmiraApp() : CWinApp(nullptr)
{
    // The program's resources, which the templates and LoadIcon look up.
    AfxSetResources(TolmiraResources());
}

BOOL CTolmiraApp::InitInstance()
{
    AfxEnableControlContainer();
    CTolmiraDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    // The dialog has closed: end the program instead of running a message loop.
    return FALSE;
}
