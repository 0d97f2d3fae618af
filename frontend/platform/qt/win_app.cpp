#include "win_app.h"

#include "command_line.h"
#include "toolkit_translations.h"
#include "window_handle.h"

#include <QApplication>

#include <string>

// The application's start on this system: the toolkit's application object,
// with its texts in the user's language, lives as long as the program's own
// InitInstance, which runs its dialogs; the program's exit code is its
// ExitInstance's.
int AfxWinMain(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::unique_ptr<QTranslator> translations = InstallToolkitTranslations(QLocale());
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (app->m_pszAppName)
        QApplication::setApplicationName(ToQString(app->m_pszAppName));
    // The arguments the toolkit left (it takes its own, such as -platform), as
    // one command line after the program's name.
    static std::string arguments;
    for (int i = 1; i < argc; ++i)
        arguments += (i > 1 ? " " : "") + QuoteArgument(argv[i]);
    app->m_lpCmdLine = arguments.c_str();
    app->InitInstance();
    return app->ExitInstance();
}
