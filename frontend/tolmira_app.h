// The application: it runs the main dialog once and ends.
#pragma once

#include "win_app.h"

class CTolmiraApp : public CWinApp {
public:
    CTolmiraApp();
    BOOL InitInstance() override;
    // 0, or 2 after a command line of more than one argument.
    int ExitInstance() override;

private:
    int m_exitCode = 0;
};

extern CTolmiraApp theApp;
