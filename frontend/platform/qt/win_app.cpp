#include "win_app.h"

#include "toolkit_translations.h"
#include "window_handle.h"

#include <QApplication>

// The application's start on this system: the toolkit's application object,
// with its texts in the user's language, lives as long as the program's own
// InitInstance, which runs its dialogs.
int AfxWinMain(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::unique_ptr<QTranslator> translations = InstallToolkitTranslations(QLocale());
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (app->m_pszAppName)
        QApplication::setApplicationName(ToQString(app->m_pszAppName));
    app->InitInstance();
    return 0;
}
