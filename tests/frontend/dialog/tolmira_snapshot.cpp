// Saves pictures of tolmira's dialogs for review:
//   tolmira_snapshot [directory]
// writes main_dialog.png (start state), main_dialog_interval.png (an interval
// chosen, so the sentence shows) and version_box.png into directory (default:
// the current one), which is created when missing. Runs on the display it is
// given, offscreen without one.
#include "res/resource_ids.h"
#include "tolmira_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

bool Save(QWidget* window, const QString& path)
{
    const bool saved = window && window->grab().save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", path.toUtf8().constData());
    return saved;
}

void Choose(QWidget* window, int comboId, int index)
{
    auto* combo = window->findChild<QComboBox*>(QString::number(comboId));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(".");
    if (!QDir().mkpath(directory)) {
        std::printf("FAILED to create %s\n", directory.toUtf8().constData());
        return 1;
    }

    bool ok = true;
    CTolmiraDlg dialog;
    // Pictures are taken once the window has been shown and laid out.
    QTimer::singleShot(300, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ok = Save(window, directory + "/main_dialog.png") && ok;
        Choose(window, IDC_INTERVAL_COMBO, 1);
        Choose(window, IDC_CENTS_COMBO, 1);
        ok = Save(window, directory + "/main_dialog_interval.png") && ok;
        QTimer::singleShot(300, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ok = Save(box, directory + "/version_box.png") && ok;
            box->findChild<QPushButton*>(QString::number(IDOK))->click();
        });
        window->findChild<QPushButton*>(QString::number(IDC_ABOUT))->click();
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    return ok ? 0 : 1;
}
