#include "win_app.h"

#include "native.h"

// The application's start on this system: the common controls registered,
// then the program's own InitInstance, which runs its dialogs.
int AfxWinMain(int, char**)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    native::InitControls();
    app->InitInstance();
    return 0;
}
