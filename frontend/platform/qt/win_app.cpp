#include "win_app.h"

#include "window_handle.h"

#include <QApplication>

// The application's start on this system: the toolkit's application object
// lives as long as the program's own InitInstance, which runs its dialogs.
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
