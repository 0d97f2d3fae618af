/*
 * Keeps the pointer to the one application object and lets other threads reach its main window
 * under a shared lock, which the object's destructor takes exclusively.
 */
#include "win_app.h"

#include "dialog_life.h"
#include "resources.h"

#include <mutex>

namespace {

// Written only by the application object's constructor and (under the
// main-window gate) its destructor.
CWinApp* g_app = nullptr;

} // namespace

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName)
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    // Waits until no MainWndAccess is left, so none can be reading g_app while it is cleared.
    std::unique_lock<std::shared_mutex> gate(MainWindowGate());
    g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return FindIcon(static_cast<int>(id));
}

CWinApp* AfxGetApp()
{
    return g_app;
}

void AfxEnableControlContainer() {}

MainWndAccess::MainWndAccess() : m_lock(MainWindowGate()) {}

CWnd* MainWndAccess::get() const
{
    CWnd* window = g_app ? g_app->m_pMainWnd : nullptr;
    return window && IsDialogRunning(window) ? window : nullptr;
}
