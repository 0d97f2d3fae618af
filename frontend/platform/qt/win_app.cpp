#include "win_app.h"

#include "resources.h"
#include "ui_delivery.h"
#include "window_handle.h"

#include <QApplication>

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
    std::unique_lock<std::shared_mutex> gate(MainWindowGate());
    g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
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

int AfxWinMain(int argc, char** argv)
{
    QApplication application(argc, argv);
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (app->m_pszAppName)
        QApplication::setApplicationName(ToQString(app->m_pszAppName));
    app->InitInstance();
    return 0;
}

MainWndAccess::MainWndAccess() : m_lock(MainWindowGate()) {}

CWnd* MainWndAccess::get() const
{
    CWnd* window = g_app ? g_app->m_pMainWnd : nullptr;
    return window && IsDialogRunning(window) ? window : nullptr;
}
