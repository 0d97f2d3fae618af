#include "win_app.h"

#include "command_line.h"
#include "native.h"
#include "native_drop.h"

#include <string>

// The application's start on this system: the common controls registered,
// the command line after the program's name (the system's own, in UTF-8, not
// the C runtime's arguments in the system's code page) handed to the
// application, then the program's own InitInstance, which runs its dialogs.
int AfxWinMain(int, char**)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    native::InitControls();
    static const std::string arguments = ArgumentsAfterProgram(native::ProcessCommandLine());
    app->m_lpCmdLine = arguments.c_str();
    app->InitInstance();
    return app->ExitInstance();
}
