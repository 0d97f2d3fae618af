// The application: it runs the main dialog once and ends.
#pragma once

#include "win_app.h"

class CTolmiraApp : public CWinApp {
public:
    CTolmiraApp();
    BOOL InitInstance() override;
};

extern CTolmiraApp theApp;
