#include "file_dialog.h"

#include "test_hook.h"
#include "ui_delivery.h"
#include "window_handle.h"
#include "wnd.h"

#include <QFileDialog>
#include <QStringList>

namespace {

std::vector<std::pair<std::string, std::string>> ParseFilter(const char* filter)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char* c = filter ? filter : ""; *c; ++c) {
        if (*c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += *c;
        }
    }
    std::vector<std::pair<std::string, std::string>> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty())
            filters.emplace_back(parts[i], parts[i + 1]);
    return filters;
}

// A filter in the toolkit's form "description (patterns)"; patterns are
// separated by ';' in the framework's form, and "*.*" means every file.
QString ToolkitFilter(const std::pair<std::string, std::string>& filter)
{
    QStringList patterns = ToQString(filter.second.c_str()).split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns)
        if (pattern == "*.*")
            pattern = "*";
    return ToQString(filter.first.c_str()) + " (" + patterns.join(' ') + ")";
}

} // namespace

void SetFileDialogHook(FileDialogHook hook)
{
    TestHook<FileDialogHook>::Set(std::move(hook));
}

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName,
                         DWORD flags, const char* filter, CWnd* parent)
    : m_request{openFileDialog != FALSE, defaultExt ? defaultExt : "", fileName ? fileName : "",
                flags, ParseFilter(filter)},
      m_parent(parent)
{
}

int CFileDialog::DoModal()
{
    if (const FileDialogHook hook = TestHook<FileDialogHook>::Get()) {
        const std::optional<std::string> chosen = hook(m_request);
        if (!chosen)
            return IDCANCEL;
        m_path = CString(*chosen);
        return IDOK;
    }

    // Without a parent the running dialog owns the file dialog.
    QWidget* parent = m_parent ? WidgetOf(m_parent->GetSafeHwnd()) : ActiveDialogWidget();
    QFileDialog dialog(parent);
    dialog.setAcceptMode(m_request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     m_request.open || !(m_request.flags & OFN_OVERWRITEPROMPT));
    QStringList filters;
    for (const auto& filter : m_request.filters)
        filters << ToolkitFilter(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!m_request.defaultExt.empty())
        dialog.setDefaultSuffix(ToQString(m_request.defaultExt.c_str()));
    if (!m_request.fileName.empty())
        dialog.selectFile(ToQString(m_request.fileName.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    m_path = CString(dialog.selectedFiles().first().toUtf8().toStdString());
    return IDOK;
}
