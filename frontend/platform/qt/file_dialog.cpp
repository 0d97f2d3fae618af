#include "system_dialogs.h"
#include "qt_delivery.h"
#include "window_handle.h"
#include "wnd.h"

#include <QFileDialog>
#include <QStringList>

namespace {

// A filter in the toolkit's form "description (patterns)"; patterns are
// separated by ';' in the framework's form, and "*.*" means every file.
QString ToolkitFilter(const std::pair<std::string, std::string>& filter)
{
    // Empty pieces are dropped, so "Text" with "*.txt;;*.*" becomes "Text (*.txt *)".
    QStringList patterns = ToQString(filter.second.c_str()).split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns)
        if (pattern == "*.*")
            pattern = "*";
    return ToQString(filter.first.c_str()) + " (" + patterns.join(' ') + ")";
}

} // namespace

std::optional<std::string> ChooseSystemFile(const FileDialogRequest& request, CWnd* parent)
{
    // Without a parent the running dialog owns the file dialog.
    QWidget* owner = parent ? WidgetOf(parent->GetSafeHwnd()) : ActiveDialogWidget();
    QFileDialog dialog(owner);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // This mode also accepts the name of a file that does not exist, when opening as well as when
    // saving.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The option switches the question off, hence the inverted test: the toolkit asks only when
    // saving with OFN_OVERWRITEPROMPT set.
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     request.open || !(request.flags & OFN_OVERWRITEPROMPT));
    QStringList filters;
    for (const auto& filter : request.filters)
        filters << ToolkitFilter(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.defaultExt.empty())
        dialog.setDefaultSuffix(ToQString(request.defaultExt.c_str()));
    if (!request.fileName.empty())
        dialog.selectFile(ToQString(request.fileName.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toUtf8().toStdString();
}
