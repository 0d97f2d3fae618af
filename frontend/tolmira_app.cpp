#include "tolmira_app.h"

#include "command_line.h"
#include "res/tolmira_resources.h"
#include "tolmira_dlg.h"

#include <cstdio>
#include <string>
#include <vector>

CTolmiraApp theApp;

CTolmiraApp::CTolmiraApp() : CWinApp(nullptr)
{
    // The program's resources, which the templates and LoadIcon look up.
    AfxSetResources(TolmiraResources());
}

BOOL CTolmiraApp::InitInstance()
{
    AfxEnableControlContainer();
    m_exitCode = 0;
    // tolmira [FILE]: a file given (as "Open with" gives it) is the input path.
    const std::vector<std::string> arguments = SplitCommandLine(m_lpCmdLine);
    if (arguments.size() > 1) {
        std::fprintf(stderr, "usage: tolmira [FILE]\n");
        m_exitCode = 2;
        return FALSE;
    }
    CTolmiraDlg dialog;
    if (!arguments.empty())
        dialog.m_startInputPath = arguments.front().c_str();
    m_pMainWnd = &dialog;
    dialog.DoModal();
    // The dialog has closed: end the program instead of running a message loop.
    return FALSE;
}

int CTolmiraApp::ExitInstance()
{
    return m_exitCode;
}
