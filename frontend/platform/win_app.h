// CWinApp: the program's one application object, constructed as a global.
// The program's entry creates the toolkit's application, hands the object its
// command line, runs its InitInstance and ends with its ExitInstance's code.
// MainWndAccess lets other threads reach the main window safely.
#pragma once

#include "types.h"

#include <shared_mutex>

class CWnd;

class CWinApp {
public:
    // appName: the application's name; null takes the executable's name.
    explicit CWinApp(const char* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Starts the application; the program ends when it returns, with the exit
    // code ExitInstance gives (0 unless overridden).
    virtual BOOL InitInstance();
    virtual int ExitInstance();

    // Icon resource id, or null when there is none.
    HICON LoadIcon(UINT id) const;

    const char* m_pszAppName;
    CWnd* m_pMainWnd = nullptr;
    // The command line after the program's name (UTF-8, its arguments quoted
    // by the Windows rules: SplitCommandLine gives them back); the program's
    // entry sets it before InitInstance.
    const char* m_lpCmdLine = "";
};

// The application object, or null outside its lifetime.
CWinApp* AfxGetApp();

// Controls hosted from other component models do not exist on this platform;
// the call is kept so that start-up reads in its usual order, and does nothing.
void AfxEnableControlContainer();

// The program's entry: creates the toolkit's application and runs the
// application object. Returns the process's exit code.
int AfxWinMain(int argc, char** argv);

// Other threads reach the main window through this gate. While the object
// lives, get() returns AfxGetApp()->m_pMainWnd if that window's dialog is
// running (else null) and the window stays alive. A dialog's end waits until
// no MainWndAccess that saw it running is left. Do not end a dialog from inside
// one.
class MainWndAccess {
public:
    MainWndAccess();
    CWnd* get() const;

private:
    std::shared_lock<std::shared_mutex> m_lock;
};
